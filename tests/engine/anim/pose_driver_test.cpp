/*
 * Runs an Animator and a PoseDriver on one character and reads the resulting bone transforms. The
 * test picks states, fades or layer weights on the animator, the world is ticked, and the driver
 * turns the animator's current pose and the clip's tracks into local rotations and positions. A
 * change on the animator therefore shows on the bones only after a following frame. The controller
 * and the clip are tied together by state name alone.
 */
#include "engine/anim/pose_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;  // seconds

// Two layers: the body's states, and an arm layer on top. Each pose turns
// the arm about z: "stand" 0, "raise" 90, "swing" from 0 to 80 over a
// second, "wave" 60 on the arm layer; "idle" has no pose.
constexpr const char* kController = R"({ "layers": [
    { "name": "Base", "defaultState": "stand", "states": [
        { "name": "stand", "clip": { "length": 1, "loop": true } },
        { "name": "raise", "clip": { "length": 1, "loop": true } },
        { "name": "swing", "clip": { "length": 1 } },
        { "name": "idle", "clip": { "length": 1, "loop": true } } ] },
    { "name": "Arms", "defaultState": "wave", "weight": 0, "states": [
        { "name": "wave", "clip": { "length": 1, "loop": true } } ] } ] })";

// The hand's y is -1 in "stand", -2 in "raise" and -0.5 at rest, so a reading tells which of them
// it came from.
constexpr const char* kPoses = R"({ "states": [
    { "state": "stand", "length": 1, "loop": true, "bones": [
        { "bone": "Arm", "keys": [ { "time": 0, "rotation": [0, 0, 0] } ] },
        { "bone": "Hand", "keys": [ { "time": 0, "rotation": [0, 0, 0], "position": [0, -1, 0] } ] } ] },
    { "state": "raise", "length": 1, "loop": true, "bones": [
        { "bone": "Arm", "keys": [ { "time": 0, "rotation": [0, 0, 90] } ] },
        { "bone": "Hand", "keys": [ { "time": 0, "rotation": [0, 0, 0], "position": [0, -2, 0] } ] } ] },
    { "state": "swing", "length": 1, "bones": [
        { "bone": "Arm", "keys": [ { "time": 0, "rotation": [0, 0, 0] }, { "time": 1, "rotation": [0, 0, 80] } ] } ] },
    { "state": "wave", "length": 1, "loop": true, "bones": [
        { "bone": "Arm", "keys": [ { "time": 0, "rotation": [0, 0, 60] } ] } ] } ] })";

// Maps angles above 180 to negative ones, so that a tiny turn below zero reads as -0.01 and not
// 359.99, which would fail a check near 0.
float ArmDegrees(const Node& arm) {
  const float z = arm.LocalEulerAngles().z;
  return z > 180.0f ? z - 360.0f : z;
}

class PoseDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStdout(false);
    character = world.CreateNode("Character");
    Node* body = world.CreateNode("Body", character);
    // The arm hangs below Spine and not directly under Body, so the driver has to find bones
    // deeper than the skeleton's own children.
    arm = world.CreateNode("Arm", world.CreateNode("Spine", body));
    // No pose turns the arm to 30 degrees, so this value means that nothing has moved it.
    arm->SetLocalEulerAngles(Vec3(0.0f, 0.0f, 30.0f));  // the rest pose
    hand = world.CreateNode("Hand", arm);
    hand->SetLocalPosition(Vec3(0.0f, -0.5f, 0.0f));
    animator = character->AddComponent<Animator>();
    animator->controller =
        std::make_shared<const AnimatorController>(ParseAnimatorController(std::string_view(kController), "Animations/Test"));
    driver = character->AddComponent<PoseDriver>();
    driver->clip = std::make_shared<const PoseClip>(ParsePoseClip(std::string_view(kPoses), "Poses/Test"));
    driver->skeleton = body;
  }
  void TearDown() override { Log::SetStdout(true); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Tick(kFrame);
  }

  World world;
  Node* character = nullptr;
  Node* arm = nullptr;
  Node* hand = nullptr;
  Animator* animator = nullptr;
  PoseDriver* driver = nullptr;
};

TEST_F(PoseDriverTest, SetsTheBonesToThePoseOfTheStatePlaying) {
  // No Play is needed: the base layer starts in its default state, "stand".
  Frames(1);
  EXPECT_NEAR(ArmDegrees(*arm), 0.0f, 0.01f);
  // Play switches without a fade, so a single frame is enough for the full 90 degrees.
  animator->Play("raise");
  Frames(1);
  EXPECT_NEAR(ArmDegrees(*arm), 90.0f, 0.01f);
  EXPECT_NEAR(hand->LocalPosition().y, -2.0f, 1e-5f);
}

TEST_F(PoseDriverTest, FollowsTheKeysAsTheClipPlays) {
  animator->Play("swing");
  Frames(5);  // half a second into a one-second swing from 0 to 80 degrees
  EXPECT_NEAR(ArmDegrees(*arm), 40.0f, 0.5f);
  Frames(10);  // past the end of a one-shot: it holds its last key
  EXPECT_NEAR(ArmDegrees(*arm), 80.0f, 0.01f);
}

TEST_F(PoseDriverTest, CrossFadeBlendsTheTwoStatesByTheFadesWeight) {
  Frames(1);
  animator->CrossFade("raise", 0.4f);
  // 0.2 of the 0.4 seconds have passed, so the blend is 0.5: the arm is halfway from 0 to 90 and
  // the hand halfway from -1 to -2.
  Frames(2);
  const AnimatorLayerPose layer = animator->Pose().layers[0];
  ASSERT_TRUE(layer.previous.has_value());
  EXPECT_NEAR(layer.blend, 0.5f, 0.01f);
  EXPECT_NEAR(ArmDegrees(*arm), 45.0f, 0.5f);
  EXPECT_NEAR(hand->LocalPosition().y, -1.5f, 0.01f);
  // This makes 0.5 seconds since the fade began, more than its 0.4, so only "raise" is left.
  Frames(3);
  EXPECT_NEAR(ArmDegrees(*arm), 90.0f, 0.01f);
}

struct LayerCase {
  float weight;
  float armDegrees;  // stand (0) under wave (60) at this weight
};

// Takes WithParamInterface and not TestWithParam, which would bring in a second ::testing::Test
// base beside the fixture's.
class PoseDriverLayerTest : public PoseDriverTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(PoseDriverLayerTest, UpperLayerBlendsOverTheLowerByItsWeight) {
  // Layer 1 is "Arms", which the controller starts at weight 0. At 0.5 the arm stands at 0 + 0.5 *
  // (60 - 0) = 30 degrees.
  animator->SetLayerWeight(1, GetParam().weight);
  Frames(1);
  EXPECT_NEAR(ArmDegrees(*arm), GetParam().armDegrees, 0.5f);
  EXPECT_NEAR(hand->LocalPosition().y, -1.0f, 1e-5f);  // the arm layer has no hand track
}

INSTANTIATE_TEST_SUITE_P(Weights, PoseDriverLayerTest,
                         ::testing::Values(LayerCase{0.0f, 0.0f}, LayerCase{0.5f, 30.0f}, LayerCase{1.0f, 60.0f}));

TEST_F(PoseDriverTest, StateWithoutAPoseLeavesTheRestPoseAndIsNamedOnce) {
  LogCapture log;
  // Called before the first tick, so "stand" never moves the bones and they still have the values
  // from SetUp.
  animator->Play("idle");
  // Several frames, so that a warning repeated on every frame would be counted more than once.
  Frames(3);
  EXPECT_NEAR(ArmDegrees(*arm), 30.0f, 0.01f);
  EXPECT_NEAR(hand->LocalPosition().y, -0.5f, 1e-5f);
  EXPECT_EQ(log.Count("has no pose for state 'idle'"), 1);
}

TEST_F(PoseDriverTest, MissingBoneIsNamedOnceAndTheOthersStillMove) {
  LogCapture log;
  // The fixture's hand pointer must not be used from here on.
  world.Destroy(hand);
  Frames(1);  // the hand is gone before the bones are looked for
  // The copy has equal content but is a new object. The capture has been running since before the
  // first frame, so the count below covers both clips.
  driver->clip = std::make_shared<const PoseClip>(*driver->clip);  // look again
  animator->Play("raise");
  Frames(3);
  EXPECT_EQ(log.Count("no bone 'Hand' under 'Body'"), 1);
  EXPECT_NEAR(ArmDegrees(*arm), 90.0f, 0.01f);
}

}  // namespace
}  // namespace engine

/*
 * Runs small scenes through the physics world to check how node layers decide what touches what,
 * both in simulation and in queries. Layer rules reach the world through ProjectSettings or a
 * direct pair call, the fixture steps time, and the results are read from positions and the event
 * log. Two further tests need no world: one checks the layer matrix alone, the other the bit
 * masks.
 */
#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "physics_scene_fixture.h"

namespace engine::testing_physics {
namespace {

constexpr int kWallLayer = 8;
constexpr int kBodyLayer = 9;

// How the ground's layer and the ball's meet.
enum class Meeting { Collide, Ignore, PassThrough };

class LayerMatrixTest : public PhysicsFixture, public ::testing::WithParamInterface<Meeting> {};

TEST_P(LayerMatrixTest, LayersCollideIgnoreOrPassThroughReportingTheContact) {
  const Meeting meeting = GetParam();
  ProjectSettings settings;
  // Each case edits one direction only: row 8 loses bit 9 here, or row 9 gains bit 8 below. The
  // rule must still hold for the pair either way round.
  if (meeting == Meeting::Ignore) settings.layerCollisions[kWallLayer] &= ~(1u << kBodyLayer);
  if (meeting == Meeting::PassThrough) settings.layerPassThrough[kBodyLayer] |= 1u << kWallLayer;
  physics.ApplySettings(settings);
  Node* ground = Ground();
  ground->SetLayer(kWallLayer);
  Listen(ground, "ground");
  Rigidbody* ball = Ball("Ball", Vec3(0.0f, 1.0f, 0.0f));
  ball->GetNode().SetLayer(kBodyLayer);
  Steps(60);
  // The ground's top is at y = 0, so a ball of radius 0.5 comes to rest at 0.5. Unstopped for 60
  // steps (1.2 s), it is well below -2.
  if (meeting == Meeting::Collide) {
    EXPECT_NEAR(ball->GetNode().Position().y, 0.5f, 0.05f);
  } else {
    EXPECT_LT(ball->GetNode().Position().y, -2.0f);
  }
  if (meeting == Meeting::Ignore) {
    EXPECT_TRUE(events.empty());
  } else {
    // PassThrough logs the same single hit as Collide although the ball keeps falling: the contact
    // is reported but does not block.
    EXPECT_EQ(events, std::vector<std::string>{"ground hit Ball"});
  }
}

INSTANTIATE_TEST_SUITE_P(AllMeetings, LayerMatrixTest,
                         ::testing::Values(Meeting::Collide, Meeting::Ignore, Meeting::PassThrough));

TEST(LayerMatrix, SettingsRowsAreMadeSymmetric) {
  ProjectSettings settings;
  settings.layerCollisions[3] &= ~(1u << 5);  // only one direction says no
  LayerMatrix layers;
  layers.Assign(settings);
  EXPECT_FALSE(layers.Collide(3, 5));
  EXPECT_FALSE(layers.Collide(5, 3));
  EXPECT_TRUE(layers.Collide(3, 4));
  // Layers run from 0 to 31, so 32 is out of range and collides with nothing.
  EXPECT_FALSE(layers.Collide(3, 32));
  settings.layerPassThrough[6] |= 1u << 2;  // one direction is enough
  layers.Assign(settings);
  EXPECT_TRUE(layers.PassThrough(2, 6));
  EXPECT_TRUE(layers.PassThrough(6, 2));
  EXPECT_FALSE(layers.PassThrough(2, 5));
}

TEST(LayerMask, GameMasksSelectTheirLayers) {
  for (int layer = 0; layer < kLayerCount; ++layer) {
    const bool lookAhead = layer == 8 || layer == 9 || layer == 16;
    // 66304 is 65536 + 512 + 256, which are bits 16, 9 and 8; -130 is ~129, every bit but 7 and 0.
    EXPECT_EQ(LayerInMask(layer, 66304), lookAhead) << layer;
    EXPECT_EQ(LayerInMask(layer, -130), layer != 0 && layer != 7) << layer;
    EXPECT_TRUE(LayerInMask(layer, kAllLayers)) << layer;
  }
}

using LayerChangeTest = PhysicsFixture;

TEST_F(LayerChangeTest, QueriesSeeANewLayerAtOnce) {
  Node* wall = MakeNode("Wall", Vec3(0.0f, 0.0f, 5.0f));
  AddBox(wall, Vec3(4.0f, 4.0f, 1.0f));
  wall->SetLayer(kWallLayer);
  const int mask = 1 << kWallLayer;
  EXPECT_TRUE(physics.Raycast(Vec3(0.0f), kForward, 10.0f, mask));
  EXPECT_EQ(physics.OverlapSphere(Vec3(0.0f, 0.0f, 4.0f), 1.0f, mask).size(), 1u);
  // No step runs between the change and the queries, so a layer cached until the next tick would
  // fail here.
  wall->SetLayer(11);
  EXPECT_FALSE(physics.Raycast(Vec3(0.0f), kForward, 10.0f, mask));
  EXPECT_TRUE(physics.OverlapSphere(Vec3(0.0f, 0.0f, 4.0f), 1.0f, mask).empty());
  EXPECT_TRUE(physics.Raycast(Vec3(0.0f), kForward, 10.0f, 1 << 11));
}

TEST_F(LayerChangeTest, ContactsStopWhenAResterMovesToALayerThatPassesThrough) {
  physics.SetLayersCollide(kWallLayer, 11, false);
  Node* ground = Ground();
  ground->SetLayer(kWallLayer);
  Rigidbody* ball = Ball("Ball", Vec3(0.0f, 0.6f, 0.0f));
  Steps(100);
  // The ball must first be held by the ground, or the later fall would prove nothing.
  ASSERT_NEAR(ball->GetNode().Position().y, 0.5f, 0.05f);
  ball->GetNode().SetLayer(11);
  // A resting body may be asleep, and a sleeping one would not start to fall by itself.
  ball->WakeUp();
  Steps(60);
  EXPECT_LT(ball->GetNode().Position().y, -2.0f);
}

}  // namespace
}  // namespace engine::testing_physics

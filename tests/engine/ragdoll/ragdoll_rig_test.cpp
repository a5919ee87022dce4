#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collision.h"
#include "ragdoll_fixture.h"

namespace engine::testing_ragdoll {
namespace {

using RagdollRigTest = RagdollFixture;

// Raises the left arm sideways and bends the head, on the pose skeleton.
void StrikeAPose(Node* arm, Node* head) {
  arm->SetLocalEulerAngles(Vec3(0.0f, 0.0f, 300.0f));
  head->SetLocalEulerAngles(Vec3(20.0f, 0.0f, 0.0f));
}

TEST_F(RagdollRigTest, AliveItHoldsTheAnimatedPoseAndDoesNotFall) {
  StrikeAPose(Bone("UpperArmL"), Bone("Head"));
  Seconds(3.0f);
  EXPECT_TRUE(rig->IsSimulated());
  EXPECT_LT(WorstPositionError(), 0.02f);
  EXPECT_LT(WorstRotationError(), 2.0f);
  EXPECT_NEAR(Part("Head")->Position().y, Bone("Head")->Position().y, 0.02f);
}

TEST_F(RagdollRigTest, AliveItWalksWithTheCharacterNode) {
  for (int i = 0; i < 120; ++i) {  // 2 seconds at 1.5 world units per second
    character->SetPosition(character->Position() + Vec3(0.025f, 0.0f, 0.0f));
    Frames(1);
  }
  EXPECT_NEAR(Part("Hips")->Position().x, 3.0f, 0.06f);
  EXPECT_LT(WorstPositionError(), 0.06f);
}

TEST_F(RagdollRigTest, DeadItCollapses) {
  Seconds(0.5f);
  const float headHeight = Part("Head")->Position().y;
  rig->SetState(RagdollRig::State::Dead);
  Seconds(3.0f);
  EXPECT_TRUE(rig->IsSimulated());
  EXPECT_LT(Part("Head")->Position().y, headHeight - 0.8f);
  EXPECT_GT(Part("Head")->Position().y, 0.0f);  // on the floor, not through it
}

// A kill as the weapons make it: the fields set, then a force on child 0.
struct PushCase {
  float force;  // newtons, spread over one step
  Vec3 direction;
};

class RagdollPushTest : public RagdollFixture, public ::testing::WithParamInterface<PushCase> {};

TEST_P(RagdollPushTest, ForceOnChildZeroThrowsTheBodyAlongItAndItComesToRest) {
  Seconds(0.5f);
  const Vec3 start = Part("Hips")->Position();
  Node* rigNode = &rig->GetNode();
  ASSERT_EQ(rigNode->Child(0), Part("Hips"));
  rig->mode = RagdollRig::Mode::Active;
  rig->state = RagdollRig::State::Dead;
  rig->pinWeight = 0.4f;
  rig->muscleWeight = 0.4f;
  rigNode->Child(0)->GetComponent<Rigidbody>()->AddForce(GetParam().force * GetParam().direction);
  Seconds(1.0f);
  const Vec3 moved = Part("Hips")->Position() - start;
  EXPECT_GT(glm::dot(moved, GetParam().direction), 0.5f);
  EXPECT_LT(glm::length(moved - GetParam().direction * glm::dot(moved, GetParam().direction)),
            glm::dot(moved, GetParam().direction));
  Seconds(4.0f);
  EXPECT_LT(glm::length(Body("Hips")->Velocity()), 0.5f);
  EXPECT_GT(Part("Hips")->Position().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Kills, RagdollPushTest,
                         ::testing::Values(PushCase{8000.0f, Vec3(1.0f, 0.0f, 0.0f)},
                                           PushCase{20000.0f, Vec3(1.0f, 0.0f, 0.0f)},
                                           PushCase{20000.0f, Vec3(0.0f, 0.0f, -1.0f)}));

// Every way of handing the body to the animation alone.
struct FollowCase {
  const char* name;
  std::function<void(RagdollRig&)> handOver;
};

class RagdollFollowTest : public RagdollFixture, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(RagdollFollowTest, PartsFollowThePoseExactlyEveryFrame) {
  Seconds(0.5f);
  GetParam().handOver(*rig);
  EXPECT_FALSE(rig->IsSimulated());
  for (int i = 0; i < 90; ++i) {
    Bone("UpperArmL")->SetLocalEulerAngles(Vec3(0.0f, 0.0f, 4.0f * static_cast<float>(i)));
    character->SetPosition(character->Position() + Vec3(0.0f, 0.0f, 0.03f));
    Frames(1);
    ASSERT_LT(WorstPositionError(), 1e-4f) << "frame " << i;
    ASSERT_LT(WorstRotationError(), 0.05f) << "frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    HandOvers, RagdollFollowTest,
    ::testing::Values(FollowCase{"ComponentDisabled", [](RagdollRig& r) { r.SetEnabled(false); }},
                      FollowCase{"ModeDisabled", [](RagdollRig& r) { r.SetMode(RagdollRig::Mode::Disabled); }},
                      FollowCase{"ModeKinematic", [](RagdollRig& r) { r.SetMode(RagdollRig::Mode::Kinematic); }},
                      FollowCase{"DeadThenDisabled",
                                 [](RagdollRig& r) {
                                   r.SetState(RagdollRig::State::Dead);
                                   r.SetEnabled(false);
                                 }}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

// A pose standing still costs the rig nothing, yet whatever moves a part
// or its bone after a still spell puts the part back on its bone at the
// next frame, standing posed and handed to the animation alike.
enum class Disturbance { PartMoved, RigNodeMoved, BoneTurned };

class RagdollStillPoseTest : public RagdollFixture, public ::testing::WithParamInterface<Disturbance> {
 protected:
  void Disturb() {
    switch (GetParam()) {
      case Disturbance::PartMoved:
        Part("UpperArmL")->SetPosition(Part("UpperArmL")->Position() + Vec3(0.3f, 0.0f, 0.0f));
        break;
      case Disturbance::RigNodeMoved:
        enemy->Find("Rig")->SetPosition(enemy->Find("Rig")->Position() + Vec3(0.0f, 0.0f, 0.5f));
        break;
      case Disturbance::BoneTurned:
        Bone("UpperArmL")->SetLocalEulerAngles(Vec3(0.0f, 0.0f, 40.0f));
        break;
    }
  }
};

TEST_P(RagdollStillPoseTest, AfterAStillSpellEveryChangeIsFollowed) {
  Seconds(1.5f);
  ASSERT_TRUE(rig->IsPosed());
  for (bool handedOver : {false, true}) {
    if (handedOver) rig->SetMode(RagdollRig::Mode::Kinematic);
    Frames(5);
    Disturb();
    Frames(1);
    const char* drive = handedOver ? "kinematic mode" : "posed";
    EXPECT_LT(WorstPositionError(), 1e-4f) << drive;
    EXPECT_LT(WorstRotationError(), 0.05f) << drive;
  }
}

INSTANTIATE_TEST_SUITE_P(Disturbances, RagdollStillPoseTest,
                         ::testing::Values(Disturbance::PartMoved, Disturbance::RigNodeMoved, Disturbance::BoneTurned));

TEST_F(RagdollRigTest, FromDeadToDisabledTheBodyStandsUpOnThePoseAndCanDieAgain) {
  rig->SetState(RagdollRig::State::Dead);
  Seconds(2.0f);
  rig->SetEnabled(false);
  Frames(1);
  EXPECT_LT(WorstPositionError(), 1e-4f);
  const float headHeight = Part("Head")->Position().y;
  rig->SetEnabled(true);
  Seconds(3.0f);
  EXPECT_LT(Part("Head")->Position().y, headHeight - 0.8f);
}

TEST_F(RagdollRigTest, SwitchingEveryFrameThroughEveryStateAndModeStaysSound) {
  const RagdollRig::Mode modes[] = {RagdollRig::Mode::Active, RagdollRig::Mode::Kinematic, RagdollRig::Mode::Disabled};
  for (int i = 0; i < 240; ++i) {
    rig->state = (i / 3) % 2 ? RagdollRig::State::Dead : RagdollRig::State::Alive;
    rig->mode = modes[(i / 7) % 3];
    rig->SetEnabled((i / 11) % 4 != 0);
    Frames(1);
    for (Node* part : rig->Parts()) ASSERT_FALSE(glm::any(glm::isnan(part->Position()))) << part->Name();
  }
  rig->SetMode(RagdollRig::Mode::Kinematic);
  Frames(1);
  EXPECT_LT(WorstPositionError(), 1e-4f);
}

// Writes down each part a contact or trigger reached.
class HitRecorder : public Component {
 public:
  explicit HitRecorder(std::vector<std::string>* hits) : hits_(hits) {}
  void OnCollisionEnter(const Collision& collision) override { hits_->push_back("hit " + collision.node->Name()); }
  void OnTriggerEnter(Collider& other) override { hits_->push_back("enter " + other.GetNode().Name()); }

 private:
  std::vector<std::string>* hits_;
};

TEST_F(RagdollRigTest, ContactsAndTriggersReachTheLivingPartsOnTheEnemyLayer) {
  std::vector<std::string> hits;
  Node* ball = world.CreateNode("Ball");
  ball->SetPosition(Vec3(0.0f, 1.3f, 2.0f));
  ball->AddComponent<SphereCollider>()->radius = 0.1f;
  auto* ballBody = ball->AddComponent<Rigidbody>();
  ballBody->useGravity = false;
  ball->AddComponent<HitRecorder>(&hits);
  Node* zone = world.CreateNode("Zone");
  zone->SetPosition(Vec3(0.0f, 1.65f, 0.4f));
  auto* trigger = zone->AddComponent<BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = Vec3(1.0f, 0.3f, 0.3f);
  zone->AddComponent<HitRecorder>(&hits);
  Frames(2);
  ballBody->SetVelocity(Vec3(0.0f, 0.0f, -10.0f));
  Bone("UpperArmL")->SetLocalEulerAngles(Vec3(270.0f, 0.0f, 0.0f));  // the arm swings forward into the zone
  Seconds(0.5f);
  EXPECT_NE(std::find(hits.begin(), hits.end(), "hit Spine"), hits.end());
  EXPECT_NE(std::find(hits.begin(), hits.end(), "enter UpperArmL"), hits.end());
  EXPECT_EQ(Part("Spine")->Layer(), kEnemyLayer);
}

TEST_F(RagdollRigTest, PartWithoutABoneRidesAlongAndIsNamedOnce) {
  LogCapture log;
  Node* top = world.CreateNode("HeadTop", Part("Head"));
  top->SetLocalPosition(Vec3(0.0f, 0.4f, 0.0f));
  top->AddComponent<SphereCollider>()->radius = 0.05f;
  top->AddComponent<Rigidbody>()->mass = 0.5f;
  Bone("Head")->SetLocalEulerAngles(Vec3(30.0f, 0.0f, 0.0f));
  Seconds(2.0f);
  EXPECT_EQ(log.Count("no bone 'HeadTop'"), 1);
  EXPECT_LT(glm::distance(top->Position(), Bone("Head")->TransformPoint(Vec3(0.0f, 0.4f, 0.0f))), 0.02f);
  EXPECT_LT(WorstPositionError(), 0.02f);
}

}  // namespace
}  // namespace engine::testing_ragdoll

namespace engine::testing_ragdoll {
namespace {

// A fully pinned living rig with nothing dynamic near stands kinematic on
// its pose; a dynamic body coming within reach makes it dynamic and pinned
// until the body has been gone for a while.
class RagdollPoseTest : public RagdollFixture {
 protected:
  Rigidbody* DropBallAt(const Vec3& where) {
    Node* ball = world.CreateNode("Ball");
    ball->SetPosition(where);
    ball->AddComponent<SphereCollider>()->radius = 0.2f;
    auto* body = ball->AddComponent<Rigidbody>();
    body->useGravity = false;
    return body;
  }
};

TEST_F(RagdollPoseTest, AloneItStandsExactlyOnThePose) {
  StrikeAPose(Bone("UpperArmL"), Bone("Head"));
  Seconds(0.5f);
  EXPECT_FALSE(rig->IsPosed());  // a new rig starts pinned
  Seconds(1.0f);
  EXPECT_TRUE(rig->IsPosed());
  EXPECT_TRUE(rig->IsSimulated());
  EXPECT_LT(WorstPositionError(), 1e-4f);
  for (Node* part : rig->Parts()) EXPECT_TRUE(part->GetComponent<Rigidbody>()->isKinematic) << part->Name();
}

TEST_F(RagdollPoseTest, ADynamicBodyNearbyMakesItDynamicUntilItLeaves) {
  Seconds(1.5f);
  Rigidbody* ball = DropBallAt(Part("Hips")->Position() + Vec3(RagdollRig::kNearReach + 1.0f, 0.0f, 0.0f));
  Seconds(0.2f);
  EXPECT_TRUE(rig->IsPosed());
  ball->GetNode().SetPosition(Part("Hips")->Position() + Vec3(1.0f, 0.0f, 0.0f));
  Frames(3);
  EXPECT_FALSE(rig->IsPosed());
  EXPECT_FALSE(Body("Hips")->isKinematic);
  EXPECT_LT(WorstPositionError(), 0.02f);
  ball->GetNode().SetPosition(Part("Hips")->Position() + Vec3(RagdollRig::kNearReach + 5.0f, 0.0f, 0.0f));
  Frames(3);
  EXPECT_FALSE(rig->IsPosed());  // not at once: something may come back
  Frames(static_cast<int>(std::lround(RagdollRig::kCalmStepsToPose * 0.02f / kFrame)) + 2);
  EXPECT_TRUE(rig->IsPosed());
  EXPECT_LT(WorstPositionError(), 1e-4f);
}

// The parts of other rigs, pinned or limp, never turn it dynamic: two rigs
// side by side would hold each other pinned for ever. While any of them is
// near, its posed parts stay kinematic but do not rest out of reach.
TEST_F(RagdollPoseTest, OtherRigsNearbyLeaveItPosedButNotOutOfReach) {
  RagdollRig* neighbour = MakeFigure("Neighbour", Vec3(1.0f, 0.0f, 0.0f));
  const int calmFrames = static_cast<int>(std::lround(RagdollRig::kCalmStepsToPose * 0.02f / kFrame)) + 2;
  Frames(calmFrames);
  EXPECT_TRUE(rig->IsPosed());  // both started pinned, side by side
  EXPECT_TRUE(neighbour->IsPosed());
  EXPECT_TRUE(Body("Hips")->outOfReach);

  Rigidbody* ball = DropBallAt(Part("Hips")->Position() + Vec3(0.5f, 0.0f, 0.5f));
  Frames(3);
  EXPECT_FALSE(rig->IsPosed());
  EXPECT_FALSE(neighbour->IsPosed());
  world.Destroy(&ball->GetNode());
  Frames(calmFrames);
  EXPECT_TRUE(rig->IsPosed());
  EXPECT_TRUE(neighbour->IsPosed());

  neighbour->SetState(RagdollRig::State::Dead);
  Seconds(0.5f);
  EXPECT_TRUE(rig->IsPosed());
  EXPECT_FALSE(Body("Hips")->outOfReach);
  EXPECT_LT(WorstPositionError(), 1e-4f);
  world.Destroy(neighbour->GetNode().Parent());
  Frames(2);
  EXPECT_TRUE(rig->IsPosed());
  EXPECT_TRUE(Body("Hips")->outOfReach);
}

// Pinned fully, each part ends the step on its bone whatever its joints
// would pull or the floor and its own parts would push, so the joints rest
// and the parts are held in place; pinned partly, or limp, the joints hold
// the body and the parts meet everything.
TEST_F(RagdollPoseTest, PinnedFullyItsJointsRestAndItsPartsAreHeld) {
  DropBallAt(Part("Hips")->Position() + Vec3(1.0f, 0.0f, 0.0f));
  Seconds(0.5f);
  ASSERT_FALSE(rig->IsPosed());
  const CharacterJoint* spine = Part("Spine")->GetComponent<CharacterJoint>();
  const auto expectHeld = [&](bool held) {
    EXPECT_EQ(spine->IsSimulated(), !held);
    for (Node* part : rig->Parts()) EXPECT_EQ(part->GetComponent<Rigidbody>()->heldInPlace, held) << part->Name();
  };
  expectHeld(true);
  EXPECT_LT(WorstPositionError(), 0.02f);
  rig->pinWeight = 0.9f;
  Frames(2);
  expectHeld(false);
  rig->pinWeight = 1.0f;
  Frames(2);
  expectHeld(true);
  rig->SetState(RagdollRig::State::Dead);
  Frames(2);
  expectHeld(false);
}

// Limp, it does not look out for what is near; living again, it starts
// pinned as a new rig does and stands posed once calm.
TEST_F(RagdollPoseTest, LivingAgainItStartsPinned) {
  Seconds(1.5f);
  ASSERT_TRUE(rig->IsPosed());
  rig->SetState(RagdollRig::State::Dead);
  Seconds(1.5f);
  rig->SetState(RagdollRig::State::Alive);
  Frames(3);
  EXPECT_FALSE(rig->IsPosed());
  EXPECT_FALSE(Body("Hips")->isKinematic);
  Frames(static_cast<int>(std::lround(RagdollRig::kCalmStepsToPose * 0.02f / kFrame)) + 2);
  EXPECT_TRUE(rig->IsPosed());
  EXPECT_LT(WorstPositionError(), 1e-4f);
}

TEST_F(RagdollPoseTest, PartlyPinnedItIsNeverPosed) {
  rig->pinWeight = 0.9f;
  Seconds(0.5f);
  EXPECT_FALSE(rig->IsPosed());
  EXPECT_FALSE(Body("Hips")->isKinematic);
}

}  // namespace
}  // namespace engine::testing_ragdoll

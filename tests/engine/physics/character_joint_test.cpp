#include <gtest/gtest.h>

#include "engine/physics/character_joint.h"
#include "physics_scene_fixture.h"

namespace engine::testing_physics {
namespace {

// A kinematic post at the origin and, below it, a ball hanging from the
// post's bottom on a joint (pivot 1 unit above the ball's centre).
class CharacterJointTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    post = MakeNode("Post", Vec3(0.0f, 5.0f, 0.0f));
    AddSphere(post, 0.2f);
    postBody = post->AddComponent<Rigidbody>();
    postBody->isKinematic = true;
    ball = Ball("Ball", Vec3(0.0f, 4.0f, 0.0f));
    joint = ball->GetNode().AddComponent<CharacterJoint>();
    joint->connectedBody = postBody;
    joint->anchor = Vec3(0.0f, 1.0f, 0.0f);
  }
  Vec3 Pivot() const { return post->Position(); }
  // Degrees between the ball's hanging direction and straight down.
  float BendDegrees() const { return UnsignedAngle(ball->GetNode().Position() - Pivot(), -kUp); }

  Node* post = nullptr;
  Rigidbody* postBody = nullptr;
  Rigidbody* ball = nullptr;
  CharacterJoint* joint = nullptr;
};

TEST_F(CharacterJointTest, HangingPartStaysAtItsDistanceFromThePivot) {
  Steps(100);
  EXPECT_TRUE(joint->IsSimulated());
  EXPECT_NEAR(glm::distance(ball->GetNode().Position(), Pivot()), 1.0f, 0.02f);
  ball->SetVelocity(Vec3(3.0f, 0.0f, 0.0f));
  Steps(20);
  EXPECT_NEAR(glm::distance(ball->GetNode().Position(), Pivot()), 1.0f, 0.03f);
}

TEST_F(CharacterJointTest, PartFollowsItsParentWhenTheParentMoves) {
  ball->drag = 3.0f;  // so that the swing dies down
  Steps(10);
  for (int i = 0; i < 50; ++i) {
    post->SetPosition(post->Position() + Vec3(0.02f, 0.0f, 0.0f));
    Steps(1);
  }
  Steps(100);
  EXPECT_NEAR(ball->GetNode().Position().x, 1.0f, 0.05f);
  EXPECT_NEAR(ball->GetNode().Position().y, 4.0f, 0.05f);
}

// A sideways kick bends the part until the swing limit stops it, whether
// the limit was set before the joint joined the world or changed after.
struct SwingCase {
  float limit;  // degrees
  bool changedInTheWorld;
};

class JointSwingLimitTest : public CharacterJointTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(JointSwingLimitTest, SideKickBendsNoFurtherThanTheSwingLimit) {
  auto setLimit = [&] {
    joint->swingLimit1 = GetParam().limit;
    joint->swingLimit2 = GetParam().limit;
  };
  if (!GetParam().changedInTheWorld) setLimit();
  ball->useGravity = false;
  Steps(1);
  if (GetParam().changedInTheWorld) {
    ASSERT_TRUE(joint->IsSimulated());
    setLimit();
    Steps(1);
  }
  ball->SetVelocity(Vec3(8.0f, 0.0f, 0.0f));
  float widest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    Steps(1);
    widest = std::max(widest, BendDegrees());
  }
  EXPECT_LE(widest, GetParam().limit + 6.0f);
  EXPECT_GE(widest, GetParam().limit - 6.0f);
}

INSTANTIATE_TEST_SUITE_P(Limits, JointSwingLimitTest,
                         ::testing::Values(SwingCase{15.0f, false}, SwingCase{60.0f, false}, SwingCase{15.0f, true},
                                           SwingCase{80.0f, true}));

TEST_F(CharacterJointTest, LeavesWhenABodyGoesAndComesBackWithIt) {
  Steps(5);
  postBody->SetEnabled(false);
  Steps(1);
  EXPECT_FALSE(joint->IsSimulated());
  Steps(25);
  EXPECT_LT(ball->GetNode().Position().y, 3.0f);  // falling free
  ball->GetNode().SetPosition(Vec3(0.0f, 4.0f, 0.0f));
  ball->SetVelocity(Vec3(0.0f));
  postBody->SetEnabled(true);
  Steps(50);
  EXPECT_TRUE(joint->IsSimulated());
  EXPECT_NEAR(glm::distance(ball->GetNode().Position(), Pivot()), 1.0f, 0.02f);
}

TEST_F(CharacterJointTest, DestroyingTheParentReleasesThePart) {
  Steps(5);
  world.Destroy(post);
  Steps(25);
  EXPECT_FALSE(joint->IsSimulated());
  EXPECT_LT(ball->GetNode().Position().y, 3.0f);
}

TEST_F(CharacterJointTest, StaysOutWhileBothBodiesAreKinematic) {
  ball->isKinematic = true;
  Steps(2);
  EXPECT_FALSE(joint->IsSimulated());
  ball->isKinematic = false;
  Steps(2);
  EXPECT_TRUE(joint->IsSimulated());
}

TEST_F(CharacterJointTest, DisabledJointLetsThePartFall) {
  Steps(5);
  joint->SetEnabled(false);
  EXPECT_FALSE(joint->IsSimulated());
  Steps(25);
  EXPECT_LT(ball->GetNode().Position().y, 3.0f);
}

TEST_F(CharacterJointTest, JoinedBodiesDoNotCollideWithEachOther) {
  // The ball's top reaches into the post's sphere: joined, they never touch.
  joint->anchor = Vec3(0.0f, 0.6f, 0.0f);
  ball->GetNode().SetPosition(Vec3(0.0f, 4.4f, 0.0f));
  Listen(post, "post");
  Steps(30);
  EXPECT_EQ(CountEvents("post hit Ball"), 0);
  EXPECT_NEAR(glm::distance(ball->GetNode().Position(), Pivot()), 0.6f, 0.02f);
}

// Suspended, the joint leaves the solver, and the bodies it links still
// never touch: the ball, reaching into the post's sphere, is not pushed out.
TEST_F(CharacterJointTest, SuspendedItStaysOutAndItsBodiesStillNeverTouch) {
  joint->anchor = Vec3(0.0f, 0.6f, 0.0f);
  ball->GetNode().SetPosition(Vec3(0.0f, 4.4f, 0.0f));
  ball->useGravity = false;
  joint->suspended = true;
  Listen(post, "post");
  Steps(30);
  EXPECT_FALSE(joint->IsSimulated());
  EXPECT_EQ(CountEvents("post hit Ball"), 0);
  EXPECT_NEAR(ball->GetNode().Position().y, 4.4f, 1e-4f);
  joint->suspended = false;
  Steps(2);
  EXPECT_TRUE(joint->IsSimulated());
}

// A joint suspended from the start takes its rest pose at the step it
// would first have held, not when it comes back: the ball, swung 60
// degrees aside meanwhile, is brought back within the 45-degree limit.
TEST_F(CharacterJointTest, SuspendedFromTheStartItKeepsTheRestPoseOfItsFirstStep) {
  joint->suspended = true;
  ball->useGravity = false;
  Steps(2);
  ball->GetNode().SetRotation(AngleAxis(60.0f, Vec3(0.0f, 0.0f, 1.0f)));
  ball->GetNode().SetPosition(Pivot() + ball->GetNode().Rotation() * -joint->anchor);
  Steps(2);
  ASSERT_NEAR(BendDegrees(), 60.0f, 0.5f);
  joint->suspended = false;
  Steps(40);
  EXPECT_LT(BendDegrees(), 48.0f);
}

// A trigger moving with the post covers the post's chain of joints (the
// ball and a second ball hung from the ball) and a loose body: only the
// loose one is reported, and a ball let go of counts as soon as it is free.
TEST_F(CharacterJointTest, TriggerMovingWithAChainOfJointsIgnoresTheChainsOwnBodies) {
  Node* volume = MakeNode("Volume", Vec3(0.0f, 3.5f, 0.0f), post);
  AddBox(volume, Vec3(3.0f, 4.0f, 3.0f))->isTrigger = true;
  Listen(volume, "volume");
  Rigidbody* lower = Ball("Lower", Vec3(0.0f, 3.0f, 0.0f));
  auto* lowerJoint = lower->GetNode().AddComponent<CharacterJoint>();
  lowerJoint->connectedBody = ball;
  lowerJoint->anchor = Vec3(0.0f, 1.0f, 0.0f);
  Rigidbody* loose = Ball("Loose", Vec3(1.2f, 2.5f, 0.0f));
  loose->isKinematic = true;
  Steps(5);
  EXPECT_EQ(events, (std::vector<std::string>{"volume enter Loose"}));

  lowerJoint->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(CountEvents("volume enter Lower"), 1);
  EXPECT_EQ(CountEvents("volume enter Ball"), 0);
}

TEST_F(CharacterJointTest, WithoutConnectedBodyHangsFromAFixedPointInTheWorld) {
  joint->connectedBody = nullptr;
  Steps(50);
  EXPECT_TRUE(joint->IsSimulated());
  EXPECT_NEAR(glm::distance(ball->GetNode().Position(), Vec3(0.0f, 5.0f, 0.0f)), 1.0f, 0.02f);
}

}  // namespace
}  // namespace engine::testing_physics

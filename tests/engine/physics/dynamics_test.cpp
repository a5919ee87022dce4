/*
 * Runs small scenes through the physics world and checks how bodies fall, sleep, take forces and
 * follow their nodes. A test builds nodes with colliders and bodies, changes fields or calls the
 * body, advances with Steps, and then reads the result from the node's position and the body's
 * velocities. Settings such as mass or constraints are plain fields, so most checks on them come
 * after at least one step. A step lasts kStep, 0.02 seconds, so 50 steps make one second.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "physics_scene_fixture.h"

namespace engine::testing_physics {
namespace {

using DynamicsTest = PhysicsFixture;

TEST_F(DynamicsTest, FallingBallComesToRestOnTheGround) {
  Ground();
  Rigidbody* ball = Ball("Ball", Vec3(0.0f, 3.0f, 0.0f));
  Steps(200);
  // The ball's centre rests 0.5 above the ground's surface. Sleep is checked only after a further
  // 200 steps, since a body has to lie still for a while first.
  EXPECT_NEAR(ball->GetNode().Position().y, 0.5f, 0.03f);
  EXPECT_NEAR(glm::length(ball->Velocity()), 0.0f, 0.05f);
  Steps(200);
  EXPECT_TRUE(ball->IsSleeping());
}

TEST_F(DynamicsTest, ABodyAsleepOnALedgeFallsWhenTheLedgeGoes) {
  Ground();
  Node* ledge = MakeNode("Ledge", Vec3(0.0f, 2.0f, 0.0f));
  AddBox(ledge, Vec3(2.0f, 0.2f, 2.0f));
  Rigidbody* ball = Ball("Ball", Vec3(0.0f, 2.6f, 0.0f));
  Steps(400);
  // The ball must really be asleep here, or the fall below would not show that losing its support
  // wakes a body.
  ASSERT_TRUE(ball->IsSleeping());
  ledge->SetActive(false);
  Steps(100);
  EXPECT_NEAR(ball->GetNode().Position().y, 0.5f, 0.05f) << "it lies on the ground below";
}

// Put to sleep by code, a body stops where it is, as if it had lain at rest,
// and counts every push that could move it from there; any push wakes it.
TEST_F(DynamicsTest, ABodyPutToSleepStopsAtOnceAndAnyPushWakesIt) {
  Rigidbody* ball = Ball("Ball", Vec3(0.0f, 0.0f, 0.0f));
  ball->useGravity = false;
  ball->SetVelocity(Vec3(2.0f, 0.0f, 0.0f));
  Steps(5);
  // Read before Sleep, so that the later comparison shows that neither falling asleep nor the
  // steps spent asleep count as a push.
  const std::uint64_t pushes = ball->Pushes();
  ball->Sleep();
  EXPECT_TRUE(ball->IsSleeping());
  EXPECT_EQ(ball->Velocity(), Vec3(0.0f));
  const Vec3 slept = ball->GetNode().Position();
  Steps(20);
  EXPECT_EQ(ball->GetNode().Position(), slept);
  EXPECT_EQ(ball->Pushes(), pushes);

  // Each entry starts from a fresh sleep and is checked with no step between, so the call itself
  // has to wake the body and raise the count.
  const std::function<void()> wakes[] = {
      [&] { ball->AddForce(Vec3(0.0f, 0.0f, 50.0f)); },
      [&] { ball->AddForce(Vec3(0.0f, 0.0f, 1.0f), ForceMode::Impulse); },
      [&] { ball->SetVelocity(Vec3(0.0f, 0.0f, 1.0f)); },
      [&] { ball->SetAngularVelocity(Vec3(0.0f, 1.0f, 0.0f)); },
      [&] { ball->WakeUp(); },
  };
  for (const auto& wake : wakes) {
    ball->Sleep();
    const std::uint64_t before = ball->Pushes();
    wake();
    EXPECT_FALSE(ball->IsSleeping());
    EXPECT_GT(ball->Pushes(), before);
  }
}

// Bullet looks at no pair of a sleeping body and a static collider, so a
// static collider moved by code into a sleeping body wakes it, and pushes it.
TEST_F(DynamicsTest, AStaticColliderMovedIntoASleepingBodyWakesAndPushesIt) {
  Ground();
  Rigidbody* ball = Ball("Ball", Vec3(0.0f, 0.5f, 0.0f));
  Steps(200);
  ASSERT_TRUE(ball->IsSleeping());
  // The wall's near face starts at x = -1.3 and the ball's side is at -0.5, a gap of 0.8. At 0.05
  // a step the wall arrives after about 16 of the 30 moves and ends with its face at 0.2, so the
  // ball has to be driven ahead of it.
  Node* wall = MakeNode("Wall", Vec3(-1.5f, 0.5f, 0.0f));
  AddBox(wall, Vec3(0.4f, 1.0f, 2.0f));
  Steps(5);
  ASSERT_TRUE(ball->IsSleeping()) << "a collider appearing out of reach wakes nothing";
  for (int i = 0; i < 30; ++i) {
    wall->SetPosition(wall->Position() + Vec3(0.05f, 0.0f, 0.0f));
    Steps(1);
  }
  EXPECT_FALSE(ball->IsSleeping());
  EXPECT_GT(ball->GetNode().Position().x, 0.2f) << "pushed ahead of the wall";
}

TEST_F(DynamicsTest, BallWithoutGroundKeepsFallingUnderGravity) {
  Rigidbody* ball = Ball("Ball", Vec3(0.0f, 0.0f, 0.0f));
  Steps(50);  // one second
  EXPECT_NEAR(ball->Velocity().y, -9.81f, 0.05f);
  EXPECT_LT(ball->GetNode().Position().y, -4.5f);
}

struct ForceCase {
  ForceMode mode;
  float mass;
  float force;
  float expectedSpeed;  // after one step, world units per second
};

class ForceModeTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

// The force is added before the body's first step and must still act in that step. The second step
// would double the speed if the force were not cleared.
TEST_P(ForceModeTest, ChangesVelocityByModeAndMass) {
  const ForceCase& c = GetParam();
  Rigidbody* body = Ball("Body", Vec3(0.0f));
  body->useGravity = false;
  body->mass = c.mass;
  body->AddForce(Vec3(c.force, 0.0f, 0.0f), c.mode);
  Steps(1);
  EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-4f);
  Steps(1);  // a force acts for one step only
  EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-4f);
}

// Force divides by mass and scales with the step: 10 * 0.02 / 2 = 0.1. Acceleration leaves out the
// mass: 10 * 0.02 = 0.2. Impulse leaves out the step: 10 / 2 = 5. VelocityChange leaves out both,
// so mass 7 still gives 3.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 2.0f, 10.0f, 10.0f * kStep / 2.0f},
                                           ForceCase{ForceMode::Force, 500.0f, 20000.0f, 20000.0f * kStep / 500.0f},
                                           ForceCase{ForceMode::Acceleration, 4.0f, 10.0f, 10.0f * kStep},
                                           ForceCase{ForceMode::Impulse, 2.0f, 10.0f, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 7.0f, 3.0f, 3.0f}));

TEST_F(DynamicsTest, ForceOnKinematicBodyDoesNothingUntilItTurnsDynamic) {
  Rigidbody* body = Ball("Body", Vec3(0.0f));
  body->useGravity = false;
  body->isKinematic = true;
  // This force must be dropped, not saved up: the final speed is 100 * 0.02 = 2, and it would be 4
  // if both forces counted.
  body->AddForce(Vec3(100.0f, 0.0f, 0.0f));
  Steps(1);
  EXPECT_EQ(body->GetNode().Position(), Vec3(0.0f));
  body->isKinematic = false;
  body->AddForce(Vec3(100.0f, 0.0f, 0.0f));
  Steps(1);
  EXPECT_NEAR(body->Velocity().x, 100.0f * kStep, 1e-4f);
}

TEST_F(DynamicsTest, DragSlowsByOneOverOnePlusDragTimesStep) {
  Rigidbody* body = Ball("Body", Vec3(0.0f));
  body->useGravity = false;
  body->drag = 5.0f;
  body->SetVelocity(Vec3(10.0f, 0.0f, 0.0f));
  Steps(1);
  // With drag 5 the divisor is 1.1, giving about 9.091. Multiplying by 1 - 0.1 would give 9.0,
  // which the tolerance rejects.
  EXPECT_NEAR(body->Velocity().x, 10.0f / (1.0f + 5.0f * kStep), 1e-3f);
}

// For positions only zero or non-zero matters in velocityKept, because the added force changes the
// speed on free axes; angular velocities are compared by value.
struct ConstraintCase {
  int constraints;
  Vec3 velocityKept;         // of a (1, 1, 1) velocity
  Vec3 angularVelocityKept;  // of a (1, 1, 1) angular velocity
};

class ConstraintTest : public PhysicsFixture, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(ConstraintTest, FrozenAxesNeitherMoveNorTurn) {
  const ConstraintCase& c = GetParam();
  Rigidbody* body = Ball("Body", Vec3(0.0f));
  body->useGravity = false;
  // Without this, angular drag could slow the free axes and they would no longer read 1.
  body->angularDrag = 0.0f;
  body->constraints = c.constraints;
  body->SetVelocity(Vec3(1.0f));
  body->SetAngularVelocity(Vec3(1.0f));
  body->AddForce(Vec3(50.0f));
  Steps(10);
  const Vec3 moved = body->GetNode().Position();
  for (int axis = 0; axis < 3; ++axis) {
    if (c.velocityKept[axis] == 0.0f) {
      // A frozen axis must not drift at all, hence the exact comparison. A free one covers 0.2 in
      // ten steps from its starting speed alone, well over the 0.1 asked for.
      EXPECT_EQ(moved[axis], 0.0f) << "axis " << axis;
    } else {
      EXPECT_GT(moved[axis], 0.1f) << "axis " << axis;
    }
    EXPECT_NEAR(body->AngularVelocity()[axis], c.angularVelocityKept[axis], 1e-4f) << "axis " << axis;
  }
}

INSTANTIATE_TEST_SUITE_P(Flags, ConstraintTest,
                         ::testing::Values(ConstraintCase{0, Vec3(1, 1, 1), Vec3(1, 1, 1)},
                                           ConstraintCase{kFreezePositionY, Vec3(1, 0, 1), Vec3(1, 1, 1)},
                                           // 56: only moves in the x-y plane and turns about z
                                           ConstraintCase{56, Vec3(1, 1, 0), Vec3(0, 0, 1)},
                                           ConstraintCase{kFreezePosition | kFreezeRotation, Vec3(0), Vec3(0)}));

TEST_F(DynamicsTest, ConstraintsAndMassChangedInFlightTakeEffect) {
  Rigidbody* body = Ball("Box", Vec3(0.0f, 5.0f, 0.0f));
  body->useGravity = false;
  body->constraints = kFreezePosition;
  Steps(5);
  EXPECT_EQ(body->GetNode().Position(), Vec3(0.0f, 5.0f, 0.0f));
  body->useGravity = true;
  body->constraints = 0;
  body->mass = 500.0f;
  // An impulse of 500 on the new mass of 500 gives a speed of 1; with the ball's earlier mass of 1
  // it would give 500. The new mass must therefore be in use before the impulse is applied.
  body->AddForce(Vec3(500.0f, 0.0f, 0.0f), ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-4f);
  EXPECT_LT(body->Velocity().y, 0.0f);
}

TEST_F(DynamicsTest, KinematicBodyFollowsItsNodeAndPushesDynamicBodies) {
  Ground();
  Node* pusher = MakeNode("Pusher", Vec3(-3.0f, 0.5f, 0.0f));
  AddBox(pusher, Vec3(1.0f));
  Rigidbody* kinematic = pusher->AddComponent<Rigidbody>();
  kinematic->isKinematic = true;
  Node* crateNode = MakeNode("Crate", Vec3(0.0f, 0.5f, 0.0f));
  AddBox(crateNode, Vec3(1.0f));
  crateNode->AddComponent<Rigidbody>();
  Steps(20);
  for (int i = 0; i < 100; ++i) {
    pusher->SetPosition(pusher->Position() + Vec3(0.04f, 0.0f, 0.0f));  // 2 world units per second
    Steps(1);
  }
  EXPECT_NEAR(pusher->Position().x, 1.0f, 1e-4f);
  // The pusher travels 100 * 0.04 = 4 to x = 1, so its front face is at 1.5 and the crate's centre
  // should be near 2 or beyond. The 1.9 leaves room for a slight overlap.
  EXPECT_GT(crateNode->Position().x, 1.9f);
  const auto hit = physics.Raycast(Vec3(-5.0f, 0.5f, 0.0f), kRight, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node.Get(), pusher);
  // The pusher's rear face is at 0.5, which is 5.5 from the ray's start, so queries see the
  // collider where the node now stands.
  EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
}

TEST_F(DynamicsTest, MovingADynamicBodysNodeTeleportsIt) {
  Ground();
  Rigidbody* ball = Ball("Ball", Vec3(0.0f, 0.5f, 0.0f));
  Steps(10);
  ball->GetNode().SetPosition(Vec3(5.0f, 0.5f, 2.0f));
  Steps(10);
  EXPECT_NEAR(ball->GetNode().Position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(ball->GetNode().Position().z, 2.0f, 1e-3f);
  // The ray checks that the collider moved along with the node, not just the position that the
  // node reports.
  const auto hit = physics.Raycast(Vec3(5.0f, 5.0f, 2.0f), -kUp, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node.Get(), &ball->GetNode());
}

TEST_F(DynamicsTest, ChildColliderMakesPartOfTheBodyAboveIt) {
  Node* bodyNode = MakeNode("Body", Vec3(0.0f, 5.0f, 0.0f));
  Rigidbody* body = bodyNode->AddComponent<Rigidbody>();
  Node* part = MakeNode("Part", Vec3(2.0f, 5.0f, 0.0f), bodyNode);
  BoxCollider* box = AddBox(part, Vec3(1.0f));
  // Asked before any step, so the link to the body on the parent node cannot depend on the
  // simulation having run.
  EXPECT_EQ(box->AttachedRigidbody(), body);
  Steps(10);
  // The part falls with the body and keeps its offset.
  EXPECT_NEAR(part->Position().x - bodyNode->Position().x, 2.0f, 1e-4f);
  // Ten steps of free fall cover about 0.2, which brings the part to roughly y = 4.8.
  EXPECT_LT(part->Position().y, 4.9f);
}

}  // namespace
}  // namespace engine::testing_physics

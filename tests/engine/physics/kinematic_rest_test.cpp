#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_scene_fixture.h"

namespace engine::testing_physics {
namespace {

// One kinematic box moved along a path by code, through a static trigger,
// in a world of its own, so that two of them can be run side by side.
struct Mover {
  World world;
  PhysicsWorld& physics = PhysicsWorld::Install(world);
  std::vector<std::string> events;
  Node* node = nullptr;
  Rigidbody* body = nullptr;

  explicit Mover(bool outOfReach) {
    Node* zone = world.CreateNode("Zone");
    zone->SetPosition(Vec3(1.5f, 0.0f, 0.0f));
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<EventRecorder>(&events, "zone");
    node = world.CreateNode("Mover");
    node->AddComponent<BoxCollider>();
    body = node->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    body->outOfReach = outOfReach;
  }
};

struct RestCase {
  const char* name;
  Vec3 slide;  // world units a step
  Vec3 turn;   // degrees a step
};

class KinematicRestTest : public ::testing::TestWithParam<RestCase> {};

// A kinematic body out of reach rests in the simulation, yet reads and
// reports the same as one that does not: the same velocities each step,
// the same trigger events, and, let go as a dynamic body, the same flight.
TEST_P(KinematicRestTest, ABodyOutOfReachReadsAndMovesAsOneThatIsNot) {
  const RestCase& c = GetParam();
  Mover plain(false);
  Mover resting(true);
  for (int step = 0; step < 60; ++step) {
    const bool free = step >= 43;
    const bool moving = step < 40 || step % 7 == 0;
    for (Mover* mover : {&plain, &resting}) {
      if (step == 30) mover->body->outOfReach = false;
      if (step == 35) mover->body->outOfReach = true;
      if (free) mover->body->isKinematic = false;
      if (moving && !free) {
        const float pace = step < 40 ? 1.0f : 2.0f;  // the last move before it is let go is a faster one
        mover->node->SetPosition(mover->node->Position() + c.slide * pace);
        mover->node->SetRotation(QuatFromEuler(c.turn * pace) * mover->node->Rotation());
      }
    }
    // Read between steps too: a body handed back reads as one never at rest.
    ASSERT_EQ(resting.body->AngularVelocity(), plain.body->AngularVelocity()) << "before step " << step;
    for (Mover* mover : {&plain, &resting}) mover->world.Tick(kStep);
    ASSERT_EQ(resting.body->Velocity(), plain.body->Velocity()) << "step " << step;
    ASSERT_EQ(resting.body->AngularVelocity(), plain.body->AngularVelocity()) << "step " << step;
    ASSERT_EQ(resting.node->Position(), plain.node->Position()) << "step " << step;
    ASSERT_EQ(resting.node->Rotation(), plain.node->Rotation()) << "step " << step;
    ASSERT_FALSE(resting.body->IsSleeping()) << "step " << step;
  }
  EXPECT_EQ(resting.events, plain.events);
  if (c.slide.x > 0.0f) {
    EXPECT_EQ(plain.events, (std::vector<std::string>{"zone enter Mover", "zone exit Mover"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, KinematicRestTest,
                         ::testing::Values(RestCase{"Slide", Vec3(0.1f, 0.0f, 0.0f), Vec3(0.0f)},
                                           RestCase{"Turn", Vec3(0.0f), Vec3(0.0f, 7.0f, 3.0f)},
                                           RestCase{"SlideAndTurn", Vec3(0.1f, 0.02f, 0.0f), Vec3(5.0f, 0.0f, 0.0f)}),
                         [](const ::testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing_physics

// A thrown ball (a sphere rope collider, as the sickle is) meets a hanging
// rope only where its path crosses the rope: the ball's centre passes within
// its radius and the rope's thickness of a piece of rope, wherever it lay at
// the steps in between. Near misses leave the rope alone, fast crossings
// that jump over the rope between two steps do not.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/physics/sphere_collider.h"
#include "tests/engine/rope/rope_fixture.h"

namespace engine::testing_rope {
namespace {

constexpr float kBallRadius = 0.35f;  // the sickle's
constexpr float kTop = 5.0f;          // the rope's pin, world y
constexpr float kLength = 3.0f;       // so its end hangs at y = 2

struct Pass {
  const char* name;
  Vec3 from;       // the ball's centre at the start
  Vec3 velocity;   // world units per second, kept for the whole pass
  bool crosses;    // the rope is met
};

void PrintTo(const Pass& pass, std::ostream* out) { *out << pass.name; }

class RopeSweep : public RopeFixture, public ::testing::WithParamInterface<Pass> {
 protected:
  RopeCollider* MakeBall(const Vec3& position) {
    Node* node = world.CreateNode("Ball");
    node->SetPosition(position);
    node->AddComponent<SphereCollider>()->radius = kBallRadius;
    return node->AddComponent<RopeCollider>();
  }
};

TEST_P(RopeSweep, TheRopeIsMetOnlyWhereTheBallsPathCrossesIt) {
  const Pass& pass = GetParam();
  Rope* rope = HangRope("Rope", Vec3(0.0f, kTop, 0.0f), kLength);
  Steps(5);  // built and hanging still
  const float reach = kBallRadius + rope->particleRadius;
  RopeCollider* ball = MakeBall(pass.from);
  const int ballIndex = ball->Index();
  for (int i = 0; i < 100; ++i) {  // two seconds, far past the rope
    ball->GetNode().SetPosition(ball->GetNode().Position() + pass.velocity * kStep);
    Steps(1);
  }
  bool met = false;
  for (const CollisionEvent& event : events) {
    for (const RopeContact& contact : event.contacts) {
      met = met || contact.collider == ballIndex;
      EXPECT_EQ(solver->ParticleActor(contact.particle), rope);
    }
  }
  EXPECT_EQ(met, pass.crosses) << "reach " << reach;
}

// The rope hangs along x = z = 0 from y = 5 down to y = 2; the ball's reach
// round it is 0.35 + 0.05 = 0.4.
INSTANTIATE_TEST_SUITE_P(
    Passes, RopeSweep,
    ::testing::Values(
        Pass{"StraightThrough", {-3.0f, 3.5f, 0.0f}, {15.0f, 0.0f, 0.0f}, true},
        Pass{"GrazingInsideTheReach", {-3.0f, 3.5f, 0.38f}, {15.0f, 0.0f, 0.0f}, true},
        Pass{"JustOutsideTheReach", {-3.0f, 3.5f, 0.43f}, {15.0f, 0.0f, 0.0f}, false},
        Pass{"WellClear", {-3.0f, 3.5f, 0.8f}, {15.0f, 0.0f, 0.0f}, false},
        // 1.1 units a step: the ball stands 0.55 before the rope at one step
        // and 0.55 past it at the next.
        Pass{"FastThrough", {-2.75f, 3.5f, 0.0f}, {55.0f, 0.0f, 0.0f}, true},
        Pass{"FastNearMiss", {-2.75f, 3.5f, 0.45f}, {55.0f, 0.0f, 0.0f}, false},
        // Between two of the rope's particles, 0.41 from each: a rope is a
        // line, not a string of beads.
        Pass{"BetweenTwoParticles", {-3.0f, 3.65f, 0.38f}, {15.0f, 0.0f, 0.0f}, true},
        Pass{"AslantThrough", {-2.0f, 3.0f, -2.0f}, {10.0f, 0.0f, 10.0f}, true},
        Pass{"AslantPast", {-2.0f, 3.0f, -1.3f}, {10.0f, 0.0f, 10.0f}, false},
        // Under the rope's end: over the top of what hangs from it.
        Pass{"JustUnderTheEnd", {-3.0f, 1.57f, 0.0f}, {15.0f, 0.0f, 0.0f}, false},
        Pass{"ClippingTheEnd", {-3.0f, 1.7f, 0.0f}, {15.0f, 0.0f, 0.0f}, true},
        Pass{"ResolvedFromAStandstillOnTheRope", {0.0f, 4.0f, 0.2f}, {0.0f, 0.0f, 0.0f}, true}),
    [](const ::testing::TestParamInfo<Pass>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing_rope

/*
 * Hangs a box from a pinned rope and checks that the rope holds it, lets go when torn and follows
 * kinematic bodies. Hang builds rope and box together and must run first in each test, since both
 * pointers are null until then. The tests then step the world and compare positions, or compare
 * the solver's constraint counts from before and after a tear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/log.h"
#include "tests/engine/rope/rope_fixture.h"

namespace engine::testing_rope {
namespace {

constexpr float kRopeLength = 3.0f;     // world units
constexpr float kBoxMass = 5.0f;        // kg
const Vec3 kBoxSize{0.5f};              // world units
const Vec3 kPin{0.0f, 6.0f, 0.0f};      // world position of the rope's start
const Vec3 kAnchor{0.0f, 0.25f, 0.0f};  // middle of the box's top face, local to the box

// A pinned rope with a box hanging from its end.
class HangingLoad : public RopeFixture {
 protected:
  // The rope leaves the pin straight along `direction`, the box at its end.
  void Hang(const Vec3& direction) {
    // Two stretches of 6 elements make 12, each 0.25 long.
    rope = MakeRope("Rope", kPin, {Vec3(0.0f), direction * (kRopeLength / 2.0f), direction * kRopeLength}, 6);
    rope->pinStart = true;
    // Moved back by the anchor so that the middle of the top face, not the box's centre, meets the
    // rope's end. Straight down that puts the centre at y = 6 - 3 - 0.25 = 2.75.
    box = MakeBox("Box", kPin + direction * kRopeLength - kAnchor, kBoxMass, kBoxSize);
    rope->loadBody = box;
    rope->loadAnchor = kAnchor;
  }
  void HangStraightDown() { Hang(Vec3(0.0f, -1.0f, 0.0f)); }
  Vec3 BoxPosition() const { return box->GetNode().Position(); }
  float Speed() const { return glm::length(box->Velocity()); }
  // With 12 elements this is 6, whose upper particle lies halfway down the rope.
  int MiddleElement() const { return static_cast<int>(rope->Elements().size()) / 2; }

  Rope* rope = nullptr;
  Rigidbody* box = nullptr;
};

struct HangCase {
  const char* name;
  float degreesOut;  // where the rope first points: swung from straight down towards +x
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const HangCase& hang, std::ostream* out) { *out << hang.name; }

// Kept apart from HangingLoad so that the plain TEST_F tests can use that fixture without a
// parameter.
class HangingLoadSettles : public HangingLoad, public ::testing::WithParamInterface<HangCase> {};

TEST_P(HangingLoadSettles, TheLoadComesToRestTheRopesLengthBelowThePin) {
  const float radians = glm::radians(GetParam().degreesOut);
  // 0 degrees gives (0, -1, 0); 45 degrees gives about (0.71, -0.71, 0), which starts the box near
  // x = 2.12.
  Hang(Vec3(std::sin(radians), -std::cos(radians), 0.0f));
  // Damping lets the swing die out within the 300 steps, which are 6 seconds.
  solver->damping = 2.0f;
  float lowestX = BoxPosition().x;
  for (int i = 0; i < 300; ++i) {
    Steps(1);
    lowestX = std::min(lowestX, BoxPosition().x);
    // An upper bound only, since a slack rope may bring the box nearer to the pin. TransformPoint
    // takes the box's turning into account.
    EXPECT_LE(glm::length(box->GetNode().TransformPoint(kAnchor) - kPin), kRopeLength + 0.05f)
        << "the rope stretched at step " << stepCount;
  }
  EXPECT_LT(lowestX, 0.1f) << "the load swung down to below the pin";
  const Vec3 rest = BoxPosition();
  EXPECT_NEAR(rest.x, 0.0f, 0.1f);
  EXPECT_NEAR(rest.y, kPin.y - kRopeLength - kAnchor.y, 0.1f);
  EXPECT_LT(Speed(), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Rope, HangingLoadSettles,
                         ::testing::Values(HangCase{"StraightDown", 0.0f}, HangCase{"LetGoFrom45Degrees", 45.0f}));

TEST_F(HangingLoad, TearingAnElementDropsTheLoad) {
  HangStraightDown();
  Seconds(1.0f);
  const float heldY = BoxPosition().y;
  const std::size_t constraints = solver->DistanceConstraints().size();
  const int particles = rope->ParticleCount();

  ASSERT_TRUE(rope->Tear(MiddleElement()));
  Seconds(0.5f);

  // A torn element is flagged and stays in the list, so MiddleElement still gives the same index
  // after the tear.
  EXPECT_TRUE(rope->Elements()[static_cast<std::size_t>(MiddleElement())].torn);
  EXPECT_EQ(solver->DistanceConstraints().size(), constraints - 1);
  EXPECT_EQ(rope->ParticleCount(), particles) << "both halves keep their particles";
  // Half a second of free fall: 1.2 world units down, 4.9 per second.
  EXPECT_LT(BoxPosition().y, heldY - 1.0f);
  EXPECT_LT(box->Velocity().y, -4.0f);
}

TEST_F(HangingLoad, TheUpperHalfStaysOnThePinAfterATear) {
  HangStraightDown();
  Seconds(0.5f);
  ASSERT_TRUE(rope->Tear(MiddleElement()));
  Seconds(1.0f);
  const std::vector<Vec3> positions = rope->ParticlePositions();
  for (int i = 0; i <= MiddleElement(); ++i) {
    // Particle 6 is the last one above the tear and sits 1.5 from the pin, which is exactly the
    // limit before the 0.05 margin.
    EXPECT_LE(glm::length(positions[static_cast<std::size_t>(i)] - kPin), kRopeLength / 2.0f + 0.05f) << i;
  }
  EXPECT_LT(positions.back().y, kPin.y - kRopeLength - 2.0f) << "the lower half fell with the load";
}

TEST_F(HangingLoad, ATornElementIgnoresLaterTears) {
  HangStraightDown();
  Steps(2);
  ASSERT_TRUE(rope->Tear(MiddleElement()));
  // Counted after the first tear, so that any later change can only come from a repeated one.
  const std::size_t constraints = solver->DistanceConstraints().size();
  const std::size_t tethers = solver->Tethers().size();

  EXPECT_FALSE(rope->Tear(MiddleElement()));
  EXPECT_EQ(solver->DistanceConstraints().size(), constraints);
  EXPECT_EQ(solver->Tethers().size(), tethers);
  Steps(5);
  EXPECT_FALSE(rope->Tear(MiddleElement()));
  EXPECT_TRUE(rope->IsTorn());
}

TEST_F(HangingLoad, TearingAnElementThatDoesNotExistChangesNothing) {
  HangStraightDown();
  Steps(2);
  const int count = static_cast<int>(rope->Elements().size());
  // The nearest invalid index on either side, and one well past the end.
  for (const int index : {-1, count, count + 7}) {
    LogCapture log;
    EXPECT_FALSE(rope->Tear(index));
    EXPECT_TRUE(log.Contains("Rope on node 'Rope': there is no element " + std::to_string(index))) << index;
  }
  EXPECT_FALSE(rope->IsTorn());
  Seconds(1.0f);
  EXPECT_NEAR(BoxPosition().y, kPin.y - kRopeLength - kAnchor.y, 0.1f) << "the load still hangs";
}

TEST_F(HangingLoad, AKinematicBodyCarriesThePinnedStartAndHoldsTheEnd) {
  HangStraightDown();
  Rigidbody* hook = MakeBox("Hook", kPin, 1.0f, Vec3(0.2f));
  // Both bodies become kinematic before the first step, so gravity never moves them.
  hook->isKinematic = true;
  rope->startBody = hook;
  box->isKinematic = true;
  Steps(1);
  // At the end the hook and the anchor are sqrt(1 + 9) = 3.16 apart, more than the rope's length
  // of 3. Both rope ends must stay on their bodies even so.
  for (int i = 0; i < 25; ++i) {  // the hook moves 1 world unit along +x, the box stays
    hook->GetNode().SetPosition(hook->GetNode().Position() + Vec3(0.04f, 0.0f, 0.0f));
    Steps(1);
  }
  const std::vector<Vec3> positions = rope->ParticlePositions();
  EXPECT_NEAR(glm::length(positions.front() - (kPin + Vec3(1.0f, 0.0f, 0.0f))), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(positions.back() - box->GetNode().TransformPoint(kAnchor)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(BoxPosition() - (kPin - Vec3(0.0f, kRopeLength, 0.0f) - kAnchor)), 0.0f, 1e-4f)
      << "a kinematic load is not pulled";
}

}  // namespace
}  // namespace engine::testing_rope

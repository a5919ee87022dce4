// Rotation tweens: the shortest way, through the Euler difference, and
// additive spins about the world's or the node's own axes.
#include "tween_fixture.h"

namespace engine {
namespace {

// Yaw of a rotation about y in degrees, -180..180.
float SignedYaw(const Quat& rotation) {
  // The heading is read from where the forward vector ends up in the xz plane. With x as the first
  // argument, atan2 gives 0 along +z and 90 along +x.
  const Vec3 forward = rotation * kForward;
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// Signed yaw turned from one rotation to the next, assuming under 180.
float YawStep(const Quat& from, const Quat& to) {
  float step = SignedYaw(to) - SignedYaw(from);
  // Headings jump at the 180 seam, so the raw difference is wrapped. From 179 to -179 it is -358,
  // and adding 360 gives the real step of 2.
  if (step > 180.0f) step -= 360.0f;
  if (step < -180.0f) step += 360.0f;
  return step;
}

TEST_F(TweenTest, ShortestRotationFrom350To10GoesForward20Degrees) {
  node->SetLocalEulerAngles({0.0f, 350.0f, 0.0f});
  tweens.LocalRotate(*node, {0.0f, 10.0f, 0.0f}, 0.3f).SetEase(Ease::Linear);
  float turned = 0.0f;
  // 0.3 s is 18 frames, so each step is about 1.1 degrees forward. Interpolating the angles as
  // plain numbers would go back through 340 degrees and fail on the first frame.
  for (int frame = 0; frame < 18; ++frame) {
    const Quat before = node->LocalRotation();
    Tick(1);
    const float step = YawStep(before, node->LocalRotation());
    EXPECT_GT(step, 0.0f) << frame;
    turned += step;
  }
  EXPECT_NEAR(turned, 20.0f, 1e-2f);
  EXPECT_NEAR(node->LocalEulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(TweenTest, FastBeyond360FollowsTheWholeEulerDifference) {
  // The end orientation equals the start, so only the summed steps can tell two whole turns from
  // none. At 720 / 60 = 12 degrees a frame, each step stays well under the 180 that YawStep can
  // resolve.
  tweens.Rotate(*node, {0.0f, 720.0f, 0.0f}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  float turned = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    const Quat before = node->Rotation();
    Tick(1);
    turned += YawStep(before, node->Rotation());
  }
  EXPECT_NEAR(turned, 720.0f, 1e-2f);
}

TEST_F(TweenTest, LocalAxisAddSpinsEndlesslyWhenLoopedWithRestart) {
  // (0, 360, 0) every 0.5 s, looping: two turns a second, for ever.
  node->SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
  // Taken before the spin starts: turning about this axis must leave it where it is.
  const Vec3 ownAxis = node->LocalRotation() * kUp;
  Tween spin = tweens.LocalRotate(*node, {0.0f, 360.0f, 0.0f}, 0.5f, RotateMode::LocalAxisAdd)
                   .SetEase(Ease::Linear)
                   .SetLoops(kLoopForever, LoopType::Restart);
  // 600 frames are 20 whole passes of 30 frames, so the node is back at its starting tilt and any
  // error gathered over the restarts would show.
  Tick(60 * 10);
  EXPECT_TRUE(spin.IsActive());
  ExpectSameRotation(node->LocalRotation(), QuatFromEuler({30.0f, 0.0f, 0.0f}), 1e-3f);
  Tick(5);  // a sixth of a turn on, about the node's own tilted axis
  // 5 of 30 frames is 60 degrees. The spin is multiplied on the right of the tilt, which makes it
  // turn about the node's own y axis.
  ExpectSameRotation(node->LocalRotation(), QuatFromEuler({30.0f, 0.0f, 0.0f}) * AngleAxis(60.0f, kUp), 1e-3f);
  ExpectNear(node->LocalRotation() * kUp, ownAxis, 1e-3f);
}

struct AxisCase {
  const char* name;
  RotateMode mode;
  bool worldAxes;
};

void PrintTo(const AxisCase& c, std::ostream* out) { *out << c.name; }

class AxisAddTest : public TweenTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(AxisAddTest, AddsTheRotationAboutTheChosenAxes) {
  // The pitch of 90 degrees makes the two multiplication orders give different results, so a
  // mix-up of the modes cannot pass.
  const Quat start = QuatFromEuler({90.0f, 0.0f, 0.0f});
  node->SetRotation(start);
  tweens.Rotate(*node, {0.0f, 90.0f, 0.0f}, 0.2f, GetParam().mode);
  Tick(12);
  const Quat added = AngleAxis(90.0f, kUp);
  // Multiplying on the left turns about the world's axes, on the right about the node's own.
  ExpectSameRotation(node->Rotation(), GetParam().worldAxes ? added * start : start * added);
}

INSTANTIATE_TEST_SUITE_P(Modes, AxisAddTest,
                         ::testing::Values(AxisCase{"World", RotateMode::WorldAxisAdd, true},
                                           AxisCase{"Local", RotateMode::LocalAxisAdd, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, WorldRotationLandsExactlyUnderARotatedParent) {
  Node* parent = world.CreateNode("parent");
  parent->SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
  Node* child = world.CreateNode("child", parent);
  tweens.Rotate(*child, {0.0f, 90.0f, 0.0f}, 0.1f);
  Tick(6);
  ExpectSameRotation(child->Rotation(), QuatFromEuler({0.0f, 90.0f, 0.0f}));
  // The parent already supplies 45 of the 90 degrees, which leaves 45 for the child.
  ExpectSameRotation(child->LocalRotation(), QuatFromEuler({0.0f, 45.0f, 0.0f}));
}

TEST_F(TweenTest, QuaternionTargetIsReachedTheShortestWay) {
  const Quat target = AngleAxis(-100.0f, kUp);
  tweens.LocalRotate(*node, target, 0.1f).SetEase(Ease::Linear);
  Tick(3);
  // Half of the 6 frames gives half of -100. The long way round would stand at +130 here.
  ExpectSameRotation(node->LocalRotation(), AngleAxis(-50.0f, kUp));
  Tick(3);
  // Compared component by component, so ending on the negated quaternion would fail although it is
  // the same rotation.
  EXPECT_EQ(node->LocalRotation(), target);
}

TEST_F(TweenTest, OutBackRotationOvershootsThenSettles) {
  tweens.LocalRotate(*node, {0.0f, 90.0f, 0.0f}, 0.5f).SetEase(Ease::OutBack);
  float highest = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    Tick(1);
    // The peak lies somewhere inside the pass, so the highest yaw over all 30 frames is kept.
    highest = std::max(highest, SignedYaw(node->LocalRotation()));
  }
  EXPECT_GT(highest, 95.0f);
  EXPECT_NEAR(SignedYaw(node->LocalRotation()), 90.0f, 1e-3f);
}

}  // namespace
}  // namespace engine

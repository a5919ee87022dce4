/*
 * Checks the Euler angle, angle and slerp helpers against turns small enough to work out by hand.
 * Rotations that have been through Euler angles and back are compared by the size of their
 * quaternion dot product, because q and -q are the same rotation.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Euler, AppliesZThenXThenY) {
  // Roll 90 about z turns +x into +y; then pitch 90 about x turns +y into
  // +z; then yaw 90 about y turns +z into +x.
  const Quat q = QuatFromEuler({90.0f, 90.0f, 90.0f});
  // In the order x, y, z the same angles would take +x to -z, so this result tells the orders
  // apart.
  ExpectNear(q * kRight, kRight);
}

TEST(Euler, HeadingYawTurnsForwardTowardsRight) {
  ExpectNear(QuatFromEuler({0.0f, 90.0f, 0.0f}) * kForward, kRight);
  ExpectNear(HeadingDirection(90.0f), kRight);
  ExpectNear(HeadingDirection(0.0f), kForward);
}

TEST(Euler, ReadsBackEachAngleInZeroTo360) {
  const Vec3 cases[] = {{10, 20, 30}, {-45, 100, -78}, {-90 + 1, 180, 0}, {0, -10, 0}, {300, 359, 1}};
  for (const Vec3& euler : cases) {
    const Vec3 back = EulerFromQuat(QuatFromEuler(euler));
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(back[axis], 0.0f);
      EXPECT_LT(back[axis], 360.0f);
    }
    const Quat a = QuatFromEuler(euler);
    const Quat b = QuatFromEuler(back);
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-4f) << euler.x << " " << euler.y << " " << euler.z;
  }
}

TEST(Euler, GimbalLockStillRoundTrips) {
  // At pitch 90 yaw and roll turn about the same line, so the angles may come back different while
  // the rotation must not.
  const Quat a = QuatFromEuler({90.0f, 30.0f, 0.0f});
  EXPECT_NEAR(std::fabs(glm::dot(a, QuatFromEuler(EulerFromQuat(a)))), 1.0f, 1e-4f);
}

TEST(UnsignedAngle, IsZeroForZeroVectorsAndSpansZeroTo180) {
  EXPECT_FLOAT_EQ(UnsignedAngle(Vec3(0.0f), kForward), 0.0f);
  EXPECT_NEAR(UnsignedAngle(kForward, kRight), 90.0f, 1e-4f);
  EXPECT_NEAR(UnsignedAngle(kForward, -kForward), 180.0f, 1e-4f);
}

TEST(Slerp, TakesTheShortestWay) {
  const Quat from = QuatFromEuler({0.0f, 350.0f, 0.0f});
  const Quat to = QuatFromEuler({0.0f, 10.0f, 0.0f});
  // The short way from 350 to 10 passes 0; the long way would give 180.
  EXPECT_NEAR(EulerFromQuat(Slerp(from, to, 0.5f)).y, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine

/*
 * Checks the static geometry helpers of SickleManager with plain numbers, so no scene, harness or
 * instance is needed.
 */
#include <gtest/gtest.h>

#include "game/aiming/sickle_manager.h"

namespace game {
namespace {

void ExpectNear(const engine::Vec3& a, const engine::Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// At 0.5 a quadratic curve gives its control point half the weight, so a control point raised by 5
// lifts the middle by 2.5.
TEST(SickleMath, BezierMiddleLiesHalfTheControlHeightAboveTheChordMiddle) {
  const engine::Vec3 start{0, 1, 0};
  const engine::Vec3 end{4, 1, 2};
  const engine::Vec3 center = (start + end) * 0.5f + engine::Vec3(0, 5, 0);
  ExpectNear(SickleManager::GetBezierPoint(0.5f, start, center, end), (start + end) * 0.5f + engine::Vec3(0, 2.5f, 0));
  ExpectNear(SickleManager::GetBezierPoint(0.0f, start, center, end), start);
  ExpectNear(SickleManager::GetBezierPoint(1.0f, start, center, end), end);
}

TEST(SickleMath, HelpersForHeadings) {
  ExpectNear(SickleManager::GetVelocity(90.0f), {1, 0, 0});
  // The offset from the centre, (1, 0, 0), turns to (0, 0, -1); adding the centre back gives (1,
  // 0, -1).
  ExpectNear(SickleManager::RotateRound({2, 0, 0}, {1, 0, 0}, {0, 1, 0}, 90.0f), {1, 0, -1});
  EXPECT_FLOAT_EQ(SickleManager::GetNum(-90.0f), 270.0f);
  EXPECT_FLOAT_EQ(SickleManager::GetNum(360.0f), 360.0f);
}

}  // namespace
}  // namespace game

/*
 * Checks the static helpers of Move for angle wrapping, signed angles and push force on plain
 * values, without a world or content.
 */
#include <gtest/gtest.h>

#include "game/projectiles/move.h"

namespace game {
namespace {

TEST(MoveMath, GetNumWrapsIntoZeroTo360KeepingBothEnds) {
  // Whole turns are added or removed until the value fits: -725 + 3 * 360 = 355, while 360 itself
  // stays.
  const std::pair<float, float> cases[] = {{-10, 350}, {370, 10}, {360, 360}, {0, 0}, {-725, 355}, {725, 5}};
  for (const auto& [in, out] : cases) EXPECT_FLOAT_EQ(Move::GetNum(in), out) << in;
}

TEST(MoveMath, GetAngleIsSignedByTheVerticalCrossProduct) {
  EXPECT_NEAR(Move::GetAngle({0, 0, 1}, {1, 0, 0}), 90.0f, 1e-4f);
  EXPECT_NEAR(Move::GetAngle({1, 0, 0}, {0, 0, 1}), -90.0f, 1e-4f);
  EXPECT_NEAR(Move::GetAngle({0, 0, 1}, {0, 0, -1}), 180.0f, 1e-4f);  // zero counts as positive
}

TEST(MoveMath, PushForceByMass) {
  // Fractions of a mass are dropped: 48.9 counts as 48, and 48 * 400 = 19200. From 49 up the force
  // stays at 20000, and mass 2 gets 500, not 800.
  const std::pair<float, float> cases[] = {{2, 500},    {4, 1600},    {4.9f, 1600}, {10, 4000},
                                           {48.9f, 19200}, {49, 20000}, {100, 20000}};
  for (const auto& [mass, force] : cases) EXPECT_FLOAT_EQ(Move::PushForce(mass), force) << mass;
}

}  // namespace
}  // namespace game

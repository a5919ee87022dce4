// A world with a tween system, ticked in frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace engine {

inline constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : tweens(world.AddSystem(std::make_unique<TweenSystem>())), node(world.CreateNode("node")) {}

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Tick(kFrame);
  }

  World world;
  TweenSystem& tweens;
  Node* node;
};

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation (q and -q included).
inline void ExpectSameRotation(const Quat& actual, const Quat& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(std::fabs(glm::dot(glm::normalize(actual), glm::normalize(expected))), 1.0f, tolerance);
}

}  // namespace engine

/*
 * Checks how a camera maps world points to a 540 by 960 portrait screen, in perspective and
 * orthographic views. Each test sets the camera's fields or moves its node, then projects chosen
 * points through one helper and compares pixels. In the results x grows to the right, y grows
 * upwards from the bottom edge, and z is the distance ahead of the camera.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class CameraTest : public ::testing::Test {
 protected:
  // The camera lives on a node of world, so world must stay declared before it: members are built
  // in that order.
  CameraTest() : camera(world.CreateNode("Main Camera")->AddComponent<Camera>()) {}
  Vec3 Screen(const Vec3& world) const { return camera->WorldToScreenPoint(world, kWidth, kHeight); }
  World world;
  Camera* camera;
};

TEST_F(CameraTest, LooksAlongPlusZWithPlusXToTheRightAndYUp) {
  const Vec3 ahead = Screen(Vec3(0, 0, 10));
  EXPECT_NEAR(ahead.x, kWidth / 2.0f, 1e-3f);
  EXPECT_NEAR(ahead.y, kHeight / 2.0f, 1e-3f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  EXPECT_GT(Screen(Vec3(1, 0, 10)).x, kWidth / 2.0f);
  EXPECT_GT(Screen(Vec3(0, 1, 10)).y, kHeight / 2.0f);
  EXPECT_LT(Screen(Vec3(0, 0, -10)).z, 0.0f);
}

TEST_F(CameraTest, TheVerticalFieldOfViewSpansTheScreenHeight) {
  for (float fov : {48.0f, 60.0f, 64.0f}) {
    camera->fieldOfView = fov;
    // Half the visible height at depth 10: for 60 degrees, 10 * tan(30°) is about 5.77.
    const float top = 10.0f * std::tan(glm::radians(fov / 2.0f));
    EXPECT_NEAR(Screen(Vec3(0, top, 10)).y, kHeight, 0.05f) << fov;
    EXPECT_NEAR(Screen(Vec3(0, -top, 10)).y, 0.0f, 0.05f) << fov;
  }
}

TEST_F(CameraTest, FollowsItsNodesPlacement) {
  Node& node = camera->GetNode();
  node.SetPosition(Vec3(5, 1, 0));
  node.SetEulerAngles(Vec3(0, 90, 0));  // now looking along +x
  const Vec3 ahead = Screen(Vec3(15, 1, 0));
  EXPECT_NEAR(ahead.x, kWidth / 2.0f, 1e-2f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  EXPECT_GT(Screen(Vec3(15, 1, -1)).x, kWidth / 2.0f) << "-z is to the right when facing +x";
}

TEST_F(CameraTest, AnOrthographicViewIsTwiceItsSizeHigh) {
  camera->orthographic = true;
  camera->orthographicSize = 4.0f;
  for (float depth : {1.0f, 50.0f}) {
    EXPECT_NEAR(Screen(Vec3(0, 4, depth)).y, kHeight, 1e-2f);
    // Half the width is the half height times the aspect ratio, 4 * 540 / 960 = 2.25, at either
    // depth.
    EXPECT_NEAR(Screen(Vec3(4.0f * kWidth / kHeight, 0, depth)).x, kWidth, 1e-2f);
  }
}

}  // namespace
}  // namespace engine

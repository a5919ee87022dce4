/*
 * Checks how a screen point in pixels becomes a point on a rectangle's own plane, and whether a
 * rectangle contains a screen point. The overlay tests pass a null camera and build their input as
 * an offset from the screen's centre. The camera tests route the fixture's canvas through a tilted
 * camera, and one projects known rectangle points to the screen and expects the conversion to give
 * them back.
 */
#include "engine/ui/screen_point.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using OverlayPointTest = UiTest;

TEST_F(OverlayPointTest, AScreenPointBecomesAPointOfTheRectangle) {
  RectTransform* rect = AddRect("Panel", {100, 50}, {200, 100});
  Vec2 local;
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*rect, ScreenPointOf({130, 60}), nullptr, local));
  ExpectNear(local, Vec2(30, 10));

  rect->GetNode().SetLocalEulerAngles({0, 0, 90});  // a quarter turn counter-clockwise
  // The point lies 30 pixels above the pivot at (100, 50). The turned rectangle's x axis points
  // up, so that offset reads as (30, 0).
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*rect, ScreenPointOf({100, 80}), nullptr, local));
  ExpectNear(local, Vec2(30, 0));
}

TEST_F(OverlayPointTest, TheCanvasScaleTurnsPixelsIntoCanvasUnits) {
  world.SetScreenSize(375, 667);  // half a pixel a canvas unit
  RectTransform* rect = AddRect("Panel", {0, 0}, {200, 100});
  Vec2 local;
  // 20 pixels right of the centre at half a pixel a unit is 40 units, and 10 pixels down is -20.
  // ScreenPointOf would not do here, since it assumes a scale of 1.
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*rect, {187.5f + 20.0f, 333.5f - 10.0f}, nullptr, local));
  ExpectNear(local, Vec2(40, -20));
}

TEST_F(OverlayPointTest, ContainsHoldsInsideAndOnTheEdgesOnly) {
  RectTransform* rect = AddRect("Button", {0, 0}, {100, 40});
  struct Case {
    Vec2 offset;
    bool inside;
  };
  for (const Case& c : std::vector<Case>{{{0, 0}, true}, {{50, 20}, true}, {{-49, -19}, true},
                                         {{51, 0}, false}, {{0, -21}, false}}) {
    EXPECT_EQ(RectangleContainsScreenPoint(*rect, ScreenPointOf(c.offset), nullptr), c.inside)
        << c.offset.x << ", " << c.offset.y;
  }
  // Zero scale in x and y collapses the rectangle, so even its own centre is no longer contained.
  rect->GetNode().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(RectangleContainsScreenPoint(*rect, ScreenPointOf({0, 0}), nullptr));
}

class CameraPointTest : public UiTest {
 protected:
  CameraPointTest() {
    Node* eye = world.CreateNode("Camera");
    eye->SetPosition({1, 6, -12});
    eye->SetEulerAngles({20, -15, 0});
    camera = eye->AddComponent<Camera>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 8.0f;
  }

  Vec2 ScreenPointOfWorld(const Vec3& point) const {
    return Vec2(camera->WorldToScreenPoint(point, world.ScreenWidth(), world.ScreenHeight()));
  }

  Camera* camera = nullptr;
};

TEST_F(CameraPointTest, ScreenPointsThroughTheCameraLandOnTheSameRectanglePoints) {
  RectTransform* rect = AddRect("Panel", {-120, 300}, {300, 200});
  rect->GetNode().SetLocalEulerAngles({0, 0, 30});
  for (const Vec2 point : {Vec2(0, 0), Vec2(140, -90), Vec2(-150, 100), Vec2(60, 20)}) {
    const Vec3 world3 = rect->GetNode().TransformPoint(Vec3(point, 0.0f));
    Vec2 local;
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*rect, ScreenPointOfWorld(world3), camera, local));
    ExpectNear(local, point, 0.05f);
  }
}

TEST_F(CameraPointTest, TheScreenCentreIsTheCanvasCentre) {
  auto* rect = canvasNode->GetComponent<RectTransform>();
  Vec2 local;
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*rect, {375, 667}, camera, local));
  ExpectNear(local, Vec2(0, 0), 0.01f);
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*rect, {750, 1334}, camera, local));
  ExpectNear(local, Vec2(375, 667), 0.05f);
}

TEST_F(CameraPointTest, ARectangleSeenEdgeOnOrBehindTheCameraGivesNoPoint) {
  RectTransform* rect = AddRect("Card", {0, 0}, {100, 100});
  // The odd start value shows that a failed conversion leaves the output untouched.
  Vec2 local(-7, -7);
  rect->GetNode().SetLocalEulerAngles({0, 90, 0});
  EXPECT_FALSE(ScreenPointToLocalPointInRectangle(*rect, {375, 667}, camera, local));
  ExpectNear(local, Vec2(-7, -7));

  // The card faces forward again, so only the negative plane distance can cause the refusal.
  rect->GetNode().SetLocalEulerAngles({0, 0, 0});
  canvas->planeDistance = -8.0f;  // behind the camera
  EXPECT_FALSE(ScreenPointToLocalPointInRectangle(*rect, {375, 667}, camera, local));
}

}  // namespace
}  // namespace engine

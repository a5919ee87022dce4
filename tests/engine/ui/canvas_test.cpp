/*
 * Checks how a canvas takes its scale, size and place from the screen or from a camera. The first
 * tests set up a Canvas directly and compare it with sizes worked out by hand. The camera tests
 * share a fixture that puts the canvas in front of a turned camera and project its corners back to
 * pixels, so canvas and camera must agree. Refresh applies changed settings at once, while one
 * test relies on an ordinary tick to do it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

struct ScaleCase {
  CanvasScaleMode mode;
  float pixelsPerUnit;
  Vec2 canvasSize;
};

TEST(CanvasScale, ScaleModesFitTheReferenceResolutionToTheScreen) {
  // The matched side decides the pixels per unit and the other side follows. Matching the width
  // gives 1080 / 750 = 1.44 and a height of 1920 / 1.44 = 1333.3 units; matching the height gives
  // about 1.439 and a width of 750.4.
  const std::vector<ScaleCase> cases = {
      {CanvasScaleMode::MatchWidth, 1080.0f / 750.0f, {750.0f, 1920.0f * 750.0f / 1080.0f}},
      {CanvasScaleMode::MatchHeight, 1920.0f / 1334.0f, {1080.0f * 1334.0f / 1920.0f, 1334.0f}},
      {CanvasScaleMode::ConstantPixelSize, 1.0f, {1080.0f, 1920.0f}},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    World world;
    world.SetScreenSize(1080, 1920);
    Node* node = world.CreateNode("UI");
    auto* canvas = node->AddComponent<Canvas>();
    canvas->scaleMode = c.mode;
    canvas->Refresh();
    EXPECT_NEAR(canvas->ScaleFactor(), c.pixelsPerUnit, 1e-4f);
    ExpectNear(node->GetComponent<RectTransform>()->Size(), c.canvasSize, 1e-2f);
    // Overlay world space is measured in pixels, so the canvas stands at half of 1080 x 1920.
    ExpectNear(node->Position(), Vec3(540, 960, 0));
    EXPECT_NEAR(node->LossyScale().x, c.pixelsPerUnit, 1e-4f);
  }
}

TEST(CanvasScale, TheDefaultIsAPortraitCanvasMatchedToTheWidth) {
  Canvas canvas;
  EXPECT_EQ(canvas.renderMode, RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(canvas.scaleMode, CanvasScaleMode::MatchWidth);
  ExpectNear(canvas.referenceResolution, Vec2(750, 1334));
}

// A camera canvas: the canvas plane 10 world units in front of a camera
// that stands somewhere, turned somehow.
class CameraCanvasTest : public UiTest {
 protected:
  CameraCanvasTest() {
    Node* eye = world.CreateNode("Camera");
    eye->SetPosition({2, 5, -8});
    // Turned about two axes, so that a canvas aligned with the world's axes would not fit the
    // view.
    eye->SetEulerAngles({25, 40, 0});
    camera = eye->AddComponent<Camera>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 10.0f;
    canvas->Refresh();
  }

  Vec2 ScreenPointOfWorld(const Vec3& point) const {
    return Vec2(camera->WorldToScreenPoint(point, world.ScreenWidth(), world.ScreenHeight()));
  }

  Camera* camera = nullptr;
};

TEST_F(CameraCanvasTest, TheCanvasFacesTheCameraAndFillsItsView) {
  const Node& eye = camera->GetNode();
  ExpectNear(canvasNode->Position(), eye.Position() + eye.Forward() * 10.0f);
  EXPECT_NEAR(ScreenPointOfWorld(canvasNode->Position()).x, 375.0f, 1e-2f);
  auto* rect = canvasNode->GetComponent<RectTransform>();
  const auto corners = rect->WorldCorners();
  // Corner 0 is the bottom left and corner 2 the top right; together they must span the whole 750
  // x 1334 screen.
  ExpectNear(ScreenPointOfWorld(corners[0]), Vec2(0, 0), 0.05f);
  ExpectNear(ScreenPointOfWorld(corners[2]), Vec2(750, 1334), 0.05f);
  EXPECT_NEAR(camera->WorldToScreenPoint(corners[2], 750, 1334).z, 10.0f, 1e-3f);  // on the plane
}

TEST_F(CameraCanvasTest, TheCanvasFollowsTheCameraEveryFrame) {
  camera->GetNode().SetPosition({-3, 1, 4});
  // No Refresh here: the frame itself has to bring the canvas along.
  Tick();
  const Node& eye = camera->GetNode();
  ExpectNear(canvasNode->Position(), eye.Position() + eye.Forward() * 10.0f);
}

TEST_F(CameraCanvasTest, WithoutACameraItIsAnOverlay) {
  // The render mode still asks for a camera. Having none makes the canvas fall back to the screen
  // centre, (750 / 2, 1334 / 2).
  canvas->worldCamera = nullptr;
  canvas->Refresh();
  EXPECT_TRUE(canvas->IsOverlay());
  ExpectNear(canvasNode->Position(), Vec3(375, 667, 0));
}

}  // namespace
}  // namespace engine

// Frames of a small scene drawn by the GL renderer and read back.
#include <SDL2/SDL.h>
#include <stb_image.h>

#include <unistd.h>

#include <filesystem>

#include "engine/gl/gl_api.h"
#include "engine/platform/screen_capture.h"
#include "engine/render/line_renderer.h"
#include "engine/render/motion_trail.h"
#include "engine/render/outline_highlight.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gl_scene_fixture.h"

namespace engine::testing {
namespace {

const Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Vec4 kGreen{0.1f, 0.8f, 0.1f, 1.0f};

// The fixture scene: a red box on a green floor, an overlay canvas with a
// blue square in the top left corner and a white label at the bottom.
class FixtureSceneTest : public GlSceneTest {
 protected:
  void SetUp() override {
    GlSceneTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    AddCamera();
    box_ = &AddShape("Box", PrimitiveShape::Box, Vec3(0.0f), kRed).GetNode();
    AddShape("Floor", PrimitiveShape::Plane, Vec3(0.0f, -0.5f, 0.0f), kGreen);
  }

  void AddOverlay() {
    Node* canvasNode = world_->CreateNode("Canvas");
    canvasNode->AddComponent<RectTransform>();
    canvasNode->AddComponent<Canvas>();
    Node* corner = world_->CreateNode("Corner", canvasNode);
    auto* cornerRect = corner->AddComponent<RectTransform>();
    cornerRect->anchorMin = cornerRect->anchorMax = cornerRect->pivot = Vec2(0.0f, 1.0f);
    cornerRect->sizeDelta = Vec2(150.0f);
    corner->AddComponent<Image>()->color = Vec4(0.0f, 0.0f, 1.0f, 1.0f);
    Node* label = world_->CreateNode("Label", canvasNode);
    auto* labelRect = label->AddComponent<RectTransform>();
    labelRect->anchorMin = labelRect->anchorMax = labelRect->pivot = Vec2(0.5f, 0.0f);
    labelRect->sizeDelta = Vec2(700.0f, 120.0f);
    labelRect_ = labelRect;
    auto* text = label->AddComponent<Text>();
    text->text = "RESCUE";
    text->fontSize = 100.0f;
    text->bold = true;
  }

  Node* box_ = nullptr;
  RectTransform* labelRect_ = nullptr;
};

TEST_F(FixtureSceneTest, DrawsTheBoxOnTheFloorWithTheInterfaceOnTop) {
  AddOverlay();
  DrawFrame();
  EXPECT_TRUE(IsReddish(PixelOf(Vec3(0.0f))));
  EXPECT_TRUE(IsGreenish(PixelOf(Vec3(-1.8f, -0.5f, 0.5f))));
  EXPECT_TRUE(IsBlue(PixelAt(Vec2(3.0f, kHeight - 3.0f))));
  // The floor under the corner square is hidden by it; the other top corner
  // shows the camera's background.
  EXPECT_FALSE(IsBlue(PixelAt(Vec2(kWidth - 3.0f, kHeight - 3.0f))));
}

// The fixture scene drawn with the anti-aliasing samples of the parameter:
// 0 draws (and 4 resolves) the frame straight into the window.
class FixtureSceneSamplesTest : public FixtureSceneTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    rendererOptions_.antiAliasingSamples = GetParam();
    FixtureSceneTest::SetUp();
  }
};

// A square window: the frame keeps to the 9 : 16 column in its middle,
// the interface's top left corner with it, and plain bars fill the sides.
TEST_P(FixtureSceneSamplesTest, OnAWiderWindowTheFrameKeepsToTheSafeAreaBetweenBars) {
  AddOverlay();
  camera_->clearColor = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
  SDL_SetWindowSize(window_->Handle(), 320, 320);
  if (window_->DrawableSize() != glm::ivec2(320, 320)) GTEST_SKIP() << "this video driver does not resize windows";
  world_->Tick(1.0f / 60.0f);
  int width = 0;
  int height = 0;
  ASSERT_TRUE(renderer_->ReadFrame(width, height, frame_));
  ASSERT_EQ(width, 320);
  const auto pixel = [&](int x, int yFromTop) {
    const std::size_t at = (static_cast<std::size_t>(yFromTop) * 320 + x) * 4;
    return Rgb{frame_[at], frame_[at + 1], frame_[at + 2]};
  };
  // The safe area is 180 x 320 from x = 70: the corner square starts there.
  const Rgb bar = pixel(10, 10);
  EXPECT_TRUE(Same(bar, pixel(310, 300)));
  EXPECT_FALSE(IsBlue(bar));
  EXPECT_FALSE(IsBlue(pixel(68, 3)));
  EXPECT_TRUE(IsBlue(pixel(72, 3)));
  EXPECT_TRUE(IsReddish(pixel(160, 160)));
}

INSTANTIATE_TEST_SUITE_P(Samples, FixtureSceneSamplesTest, ::testing::Values(0, 4));

TEST_F(FixtureSceneTest, DrawsTextLabelsInTheirRectangle) {
  AddOverlay();
  DrawFrame();
  int white = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgb c = PixelAt(Vec2(x, y));
      white += c.r > 200 && c.g > 200 && c.b > 200;
    }
  }
  EXPECT_GT(white, 30);
}

TEST_F(FixtureSceneTest, APressedButtonTintsItsImage) {
  AddOverlay();
  Node* corner = world_->FindNode("Canvas/Corner");
  ASSERT_NE(corner, nullptr);
  auto* button = corner->AddComponent<Button>();
  DrawFrame();
  const Rgb normal = PixelAt(Vec2(3.0f, kHeight - 3.0f));
  button->SetPressed(true);
  DrawFrame();
  const Rgb pressed = PixelAt(Vec2(3.0f, kHeight - 3.0f));
  EXPECT_GT(normal.b, 240);
  EXPECT_NEAR(pressed.b, normal.b * button->pressedColor.b, 3.0f);
}

// A world canvas (an enemy's emote) standing behind the box still shows in
// front of it: nothing nearer the camera hides it.
TEST_F(FixtureSceneTest, AWorldCanvasBehindTheBoxShowsOverIt) {
  const Vec3 behind(0.0f, 0.0f, 1.5f);
  Node* canvasNode = world_->CreateNode("Emotes");
  canvasNode->AddComponent<RectTransform>();
  canvasNode->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  // Placed after the canvas is made: an overlay canvas (its first mode)
  // moves its node onto the screen.
  canvasNode->SetPosition(behind);
  canvasNode->SetRotation(IdentityQuat());
  canvasNode->SetLocalScale(Vec3(1.0f));
  Node* icon = world_->CreateNode("Angry", canvasNode);
  icon->AddComponent<RectTransform>()->sizeDelta = Vec2(0.3f);
  icon->AddComponent<Image>()->color = Vec4(0.0f, 0.0f, 1.0f, 1.0f);
  DrawFrame();
  EXPECT_TRUE(IsBlue(PixelOf(behind)));
  EXPECT_TRUE(IsReddish(PixelOf(Vec3(0.0f, 0.5f, -0.2f))));
}

TEST_F(FixtureSceneTest, TheLitBoxShowsShadedFacesAndCastsAShadow) {
  DrawFrame();
  const Rgb top = PixelOf(Vec3(0.0f, 0.5f, 0.1f));
  const Rgb front = PixelOf(Vec3(0.0f, 0.0f, -0.5f));
  EXPECT_TRUE(IsReddish(top) && IsReddish(front));
  EXPECT_NE(top.r, front.r);
  // The light travels towards +x and +z: the floor just beyond the box lies
  // in its shadow, the floor as far to the other side does not.
  const Rgb shadowed = PixelOf(Vec3(0.7f, -0.5f, 0.8f));
  const Rgb open = PixelOf(Vec3(-0.8f, -0.5f, -1.0f));
  EXPECT_LT(shadowed.g + 20, open.g);
}

TEST_F(FixtureSceneTest, AnOutlineChangesOnlyThePixelsAroundTheHighlightedBox) {
  DrawFrame();
  const std::vector<unsigned char> plain = frame_;
  auto* outline = box_->AddComponent<OutlineHighlight>();
  outline->width = 3.0f;
  DrawFrame();
  int changed = 0;
  for (std::size_t i = 0; i < plain.size(); ++i) changed += plain[i] != frame_[i];
  EXPECT_GT(changed, 100);
  EXPECT_TRUE(IsReddish(PixelOf(Vec3(0.0f))));

  outline->SetEnabled(false);
  DrawFrame();
  EXPECT_EQ(plain, frame_);
}

TEST_F(FixtureSceneTest, ScreenCaptureWritesAPngOfTheWindowSize) {
  AddOverlay();
  auto& capture = world_->AddSystem(std::make_unique<ScreenCapture>());
  renderer_->ConnectScreenCapture(capture);
  DrawFrame();
  const std::string path =
      (std::filesystem::temp_directory_path() / ("gl_capture_" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(capture.WriteNow(path));
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, kWidth);
  EXPECT_EQ(height, kHeight);
  // The first row of the file is the top of the screen: the blue corner.
  EXPECT_TRUE(IsBlue({pixels[0], pixels[1], pixels[2]}));
  stbi_image_free(pixels);
  std::filesystem::remove(path);
}

// Lines, trails and particles on an empty dark view.
class EffectsTest : public GlSceneTest {
 protected:
  void SetUp() override {
    GlSceneTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    AddCamera();
  }
};

bool IsMagenta(const Rgb& c) { return c.r > 150 && c.b > 150 && c.g < 60; }

TEST_F(EffectsTest, ALineRendererDrawsAlongItsPathOnly) {
  auto* line = world_->CreateNode("Line")->AddComponent<LineRenderer>();
  line->SetPositions({Vec3(-2.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 1.0f), Vec3(2.0f, 0.0f, 0.0f)});
  line->width = 0.15f;
  line->color = Vec4(1.0f, 0.0f, 1.0f, 1.0f);
  DrawFrame();
  for (float t : {0.1f, 0.5f, 0.9f}) {
    EXPECT_TRUE(IsMagenta(PixelOf(glm::mix(Vec3(-2, 0, 0), Vec3(0, 0, 1), t)))) << "first segment at " << t;
    EXPECT_TRUE(IsMagenta(PixelOf(glm::mix(Vec3(0, 0, 1), Vec3(2, 0, 0), t)))) << "second segment at " << t;
  }
  EXPECT_FALSE(IsMagenta(PixelOf(Vec3(0.0f, 0.0f, -0.5f))));
  EXPECT_FALSE(IsMagenta(PixelOf(Vec3(0.0f, 1.0f, 0.0f))));
}

TEST_F(EffectsTest, AMotionTrailDrawsWhereItsNodeWent) {
  Node* node = world_->CreateNode("Thrown");
  auto* trail = node->AddComponent<MotionTrail>();
  trail->time = 10.0f;
  trail->width = 0.4f;
  trail->startColor = trail->endColor = Vec4(1.0f, 0.0f, 1.0f, 1.0f);
  for (int frame = 0; frame <= 10; ++frame) {
    node->SetPosition(Vec3(-2.0f + 0.4f * frame, 0.0f, 0.0f));
    DrawFrame();
  }
  EXPECT_TRUE(IsMagenta(PixelOf(Vec3(0.0f))));
  EXPECT_TRUE(IsMagenta(PixelOf(Vec3(1.5f, 0.0f, 0.0f))));
  EXPECT_FALSE(IsMagenta(PixelOf(Vec3(0.0f, 1.0f, 0.0f))));
}

TEST_F(EffectsTest, AParticleSystemDrawsItsParticlesWhereTheyAre) {
  Node* node = world_->CreateNode("Sparks");
  node->SetPosition(Vec3(1.0f, 0.5f, 0.0f));
  auto* particles = node->AddComponent<ParticleSystem>();
  particles->startSpeed = {0.0f, 0.0f};
  particles->startSize = {0.6f, 0.6f};
  particles->shapeRadius = 0.0f;
  particles->startColor = Vec4(1.0f, 0.9f, 0.0f, 1.0f);
  particles->emissionRate = 100.0f;
  DrawFrame();
  DrawFrame();
  ASSERT_GT(particles->ParticleCount(), 0);
  const Rgb centre = PixelOf(Vec3(1.0f, 0.5f, 0.0f));
  EXPECT_GT(centre.r, 200);
  EXPECT_GT(centre.g, 180);
  EXPECT_LT(centre.b, 60);
  const Rgb away = PixelOf(Vec3(-1.0f, 0.5f, 0.0f));
  EXPECT_LT(away.r, 60);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A white line slanting across the dark view: without anti-aliasing every
// pixel is either the line's or the background's; with it, the pixels along
// its edges are shades between the two. So they are when the scene is drawn
// at a lower resolution and stretched, filtered, over the frame.
struct EdgeCase {
  int antiAliasingSamples;
  float sceneScale;
  bool smooth;
};

class AntiAliasingTest : public GlSceneTest, public ::testing::WithParamInterface<EdgeCase> {
 protected:
  void SetUp() override {
    rendererOptions_.antiAliasingSamples = GetParam().antiAliasingSamples;
    rendererOptions_.sceneScale = GetParam().sceneScale;
    GlSceneTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    AddCamera();
    auto* line = world_->CreateNode("Line")->AddComponent<LineRenderer>();
    line->SetPositions({Vec3(-2.0f, 0.0f, -1.0f), Vec3(2.0f, 0.5f, 1.0f)});
    line->width = 0.3f;
  }
  int ShadesBetween() const {
    const Rgb background = PixelAt(Vec2(2.0f, 2.0f));
    int between = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const Rgb c = PixelAt(Vec2(static_cast<float>(x), static_cast<float>(y)));
        if (!Same(c, background) && !Same(c, Rgb{255, 255, 255})) ++between;
      }
    }
    return between;
  }
};

TEST_P(AntiAliasingTest, SmoothsEdgesOnlyWhenAntiAliasedOrStretched) {
  DrawFrame();
  ASSERT_GT(renderer_->LastDrawLists().lines.size(), 0u);
  if (!GetParam().smooth) {
    EXPECT_EQ(ShadesBetween(), 0);
  } else {
    EXPECT_GT(ShadesBetween(), 100) << "the edges of a line across the view";
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, AntiAliasingTest,
                         ::testing::Values(EdgeCase{0, 1.0f, false}, EdgeCase{4, 1.0f, true},
                                           EdgeCase{0, 0.5f, true}));

// The scene drawn at half the frame's resolution: the frame keeps its full
// size, the scene fills it, and the interface drawn over it at full size
// keeps its hard edges (stretched, the corner square's edge would bleed
// into the pixel beside it).
class SceneScaleTest : public FixtureSceneTest {
 protected:
  void SetUp() override {
    rendererOptions_.antiAliasingSamples = 0;
    rendererOptions_.sceneScale = 0.5f;
    FixtureSceneTest::SetUp();
  }
};

TEST_F(SceneScaleTest, TheSceneFillsTheFrameAndTheInterfaceStaysCrisp) {
  AddOverlay();
  DrawFrame();
  EXPECT_TRUE(IsReddish(PixelOf(Vec3(0.0f))));
  EXPECT_TRUE(IsGreenish(PixelOf(Vec3(-1.8f, -0.5f, 0.5f))));
  // Along the top row the square ends in one step: the first pixel past it
  // is the background's own colour, with no blue bled into it.
  const float row = kHeight - 3.0f;
  int edge = 0;
  while (edge < kWidth && IsBlue(PixelAt(Vec2(edge + 0.5f, row)))) ++edge;
  ASSERT_GT(edge, 10);
  const Rgb beside = PixelAt(Vec2(edge + 0.5f, row));
  const Rgb background = PixelAt(Vec2(edge + 6.5f, row));
  EXPECT_TRUE(Same(beside, background)) << beside.r << "," << beside.g << "," << beside.b;
}

// The frame read back after the window's buffers were swapped, as the
// game's last screenshot is, is the frame that was drawn: also where it was
// drawn, or resolved, straight into the window, whose back buffer a swap
// may give up.
struct SwapCase {
  int antiAliasingSamples;
  float sceneScale;
};

class FrameAfterSwapTest : public FixtureSceneTest, public ::testing::WithParamInterface<SwapCase> {
 protected:
  void SetUp() override {
    rendererOptions_.antiAliasingSamples = GetParam().antiAliasingSamples;
    rendererOptions_.sceneScale = GetParam().sceneScale;
    FixtureSceneTest::SetUp();
  }
};

TEST_P(FrameAfterSwapTest, ReadsTheFrameThatWasDrawn) {
  AddOverlay();
  DrawFrame();
  const std::vector<unsigned char> drawn = frame_;
  for (int swap = 0; swap < 2; ++swap) {
    window_->SwapBuffers();
    // A driver may leave the back buffer undefined after a swap; this one
    // keeps it, so it is wiped here as another would.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(renderer_->ReadFrame(width, height, frame_));
    EXPECT_EQ(drawn, frame_) << "after swap " << swap + 1;
  }
  EXPECT_TRUE(IsReddish(PixelOf(Vec3(0.0f))));
  EXPECT_TRUE(IsBlue(PixelAt(Vec2(3.0f, kHeight - 3.0f))));
}

INSTANTIATE_TEST_SUITE_P(Targets, FrameAfterSwapTest,
                         ::testing::Values(SwapCase{0, 1.0f}, SwapCase{0, 0.5f}, SwapCase{4, 1.0f}));

}  // namespace
}  // namespace engine::testing

// A hidden window on SDL's offscreen video driver (no X server needed), a
// world with the GL renderer, and functions that build a scene and read pixels.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/gl/gl_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/window/window.h"

namespace engine::testing {

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

class GlSceneTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 180;
  static constexpr int kHeight = 320;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.vsync = false;
    window_ = Window::Open(options, error);
    if (!window_) GTEST_SKIP() << "no GL context can be made here: " << error;
    world_ = std::make_unique<World>();
    world_->SetScreenSize(kWidth, kHeight);
    auto renderer = GlRenderer::Create(*world_, *window_, error, rendererOptions_);
    ASSERT_NE(renderer, nullptr) << error;
    renderer_ = &world_->AddSystem(std::move(renderer));
  }

  void TearDown() override {
    world_.reset();
    window_.reset();
  }

  // A camera 6 units behind the origin and 3 up, looking down at it.
  Camera& AddCamera() {
    Node* node = world_->CreateNode("Camera");
    node->SetPosition(Vec3(0.0f, 3.0f, -6.0f));
    node->SetEulerAngles(Vec3(26.565f, 0.0f, 0.0f));
    camera_ = node->AddComponent<Camera>();
    camera_->clearColor = Vec4(0.1f, 0.1f, 0.1f, 1.0f);
    return *camera_;
  }

  MeshRenderer& AddShape(const std::string& name, PrimitiveShape shape, const Vec3& position, const Vec4& color) {
    Node* node = world_->CreateNode(name);
    node->SetPosition(position);
    auto* renderer = node->AddComponent<MeshRenderer>();
    renderer->primitive = shape;
    auto material = std::make_shared<Material>();
    material->color = color;
    renderer->materials.push_back(material);
    return *renderer;
  }

  // Ticks one frame (the renderer draws it) and reads it back.
  void DrawFrame() {
    world_->Tick(1.0f / 60.0f);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(renderer_->ReadFrame(width, height, frame_));
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
  }

  // The pixel at a screen point (pixels from the bottom left, y up).
  Rgb PixelAt(Vec2 point) const {
    const int x = std::clamp(static_cast<int>(point.x), 0, kWidth - 1);
    const int y = std::clamp(kHeight - 1 - static_cast<int>(point.y), 0, kHeight - 1);
    const std::size_t at = (static_cast<std::size_t>(y) * kWidth + x) * 4;
    return {frame_[at], frame_[at + 1], frame_[at + 2]};
  }

  Vec2 ScreenPointOf(const Vec3& world) const {
    return Vec2(camera_->WorldToScreenPoint(world, kWidth, kHeight));
  }

  Rgb PixelOf(const Vec3& world) const { return PixelAt(ScreenPointOf(world)); }

  GlRendererOptions rendererOptions_;  // a test may change them before SetUp
  std::unique_ptr<Window> window_;
  std::unique_ptr<World> world_;
  GlRenderer* renderer_ = nullptr;
  Camera* camera_ = nullptr;
  std::vector<unsigned char> frame_;
};

inline bool IsReddish(const Rgb& c) { return c.r > 90 && c.r > 2 * c.g && c.r > 2 * c.b; }
inline bool IsGreenish(const Rgb& c) { return c.g > 60 && c.g > 2 * c.r && c.g > 2 * c.b; }
inline bool IsBlue(const Rgb& c) { return c.b > 200 && c.r < 40 && c.g < 40; }
inline bool Same(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace engine::testing

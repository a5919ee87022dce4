// The OpenGL renderer: draws a world's frame in its window at phase 7 of
// every frame.
//
//   auto renderer = engine::GlRenderer::Create(world, *window, error);
//   engine::GlRenderer& gl = world.AddSystem(std::move(renderer));
//   gl.ConnectScreenCapture(*world.GetSystem<engine::ScreenCapture>());
//
// Cameras draw in increasing depth: the first clears to its clear color,
// the ones above it clear only depth and draw over it. For each camera: the
// lit, shadowed shapes, the translucent ones, lines, trails and particles,
// outlines, then the world-space canvases. Last come the screen canvases
// (camera canvases, then overlays, each group in sort order).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/safe_area.h"
#include "engine/core/world.h"
#include "engine/gl/draw_lists.h"
#include "engine/gl/effects_pass.h"
#include "engine/gl/frame_target.h"
#include "engine/gl/light_settings.h"
#include "engine/gl/mesh_pass.h"
#include "engine/gl/sample_resolve.h"
#include "engine/gl/scene_collector.h"
#include "engine/gl/shadow_map.h"
#include "engine/gl/ui_pass.h"

namespace engine {

class ScreenCapture;
class Window;

struct GlRendererOptions {
  // Texels on a side of the shadow map; 0 draws no shadows.
  int shadowMapSize = 1024;
  // Anti-aliasing: samples a pixel of the frame's multisampling (edges of
  // shapes, lines and text drawn smooth); 0 draws without it. More than the
  // driver offers gives its most.
  int antiAliasingSamples = 4;
  // The 3D scene's resolution as a share of the frame's on a side: below 1
  // the cameras draw into a smaller frame that is stretched, filtered, over
  // the window, and the screen's interface is drawn over it at full size,
  // crisp. Fewer pixels to shade for a software rasteriser.
  float sceneScale = 1.0f;
  LightSettings light;
  UiFontFiles fonts;
};

class GlRenderer : public WorldSystem {
 public:
  // Needs the window's GL context current. Null with `error` set when the
  // GL functions or a shader cannot be had.
  static std::unique_ptr<GlRenderer> Create(World& world, Window& window, std::string& error,
                                            const GlRendererOptions& options = {});
  // The same with the fonts of `options` already baked (BakeUiFonts).
  static std::unique_ptr<GlRenderer> Create(World& world, Window& window, std::string& error,
                                            const GlRendererOptions& options, UiFonts fonts);

  void Render() override;
  // Waits until the driver has drawn every frame handed to it: a swap does
  // not wait where the window's buffer is not shown (SDL's offscreen driver).
  void FinishFrames() const;

  // The last frame drawn, RGBA with the top row first; false before the first.
  // A frame drawn straight into the window is drawn again when the window's
  // buffers were swapped since: the world is as it was, so is the frame.
  bool ReadFrame(int& width, int& height, std::vector<unsigned char>& rgba);
  // Makes `capture` read its frames from this renderer, which must outlive
  // the capture's use of it.
  void ConnectScreenCapture(ScreenCapture& capture);

  LightSettings& Light() { return options_.light; }
  // What the last frame drew.
  const DrawLists& LastDrawLists() const { return lists_; }

 private:
  GlRenderer(World& world, Window& window, const GlRendererOptions& options);
  // Draws every camera into the bound frame, whose safe area is `area`.
  void DrawCameras(const ScreenArea& area);
  void DrawCamera(const Camera& camera, bool first, double now);
  void DrawScreenCanvases();

  World& world_;
  Window& window_;
  GlRendererOptions options_;
  std::unique_ptr<MeshPass> meshes_;
  std::unique_ptr<EffectsPass> effects_;
  std::unique_ptr<UiPass> ui_;
  std::unique_ptr<ShadowMap> shadows_;
  std::unique_ptr<SampleResolve> resolve_;
  // The frame: the window's own framebuffer unless it is multisampled or the
  // window's lacks the depth and stencil bits the cameras need.
  FrameTarget target_;
  FrameTarget sceneTarget_;  // the cameras' smaller frame, with sceneScale below 1
  SceneCollector collector_;
  DrawLists lists_;
  Vec2 pixels_{1.0f};
  bool windowHasDepthStencil_ = false;
  std::uint64_t drawnAtSwap_ = 0;  // the window's swap count when the frame was drawn
  bool shadowsCast_ = false;
  std::vector<Mat4> drawnViews_;  // view-projections drawn this frame
  std::vector<const Canvas*> screenCanvases_;
};

}  // namespace engine

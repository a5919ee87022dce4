#include "engine/gl/gl_renderer.h"

#include <algorithm>
#include <utility>

#include "engine/core/safe_area.h"
#include "engine/gl/frame_view.h"
#include "engine/gl/gl_api.h"
#include "engine/gl/heap_tuning.h"
#include "engine/platform/screen_capture.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/window/window.h"

namespace engine {

namespace {

// The background of a frame that no camera draws.
constexpr Vec4 kNoCameraColor{0.0f, 0.0f, 0.0f, 1.0f};
// The bars beside or above and below the safe area.
constexpr Vec4 kBarColor{0.07f, 0.08f, 0.10f, 1.0f};

// Desktop GL resolves a multisampled frame into a window whose pixels are
// laid out differently; WebGL 2 asks for the same layout on both sides,
// which a page's canvas need not have.
#ifdef __EMSCRIPTEN__
constexpr bool kResolvesIntoWindow = false;
#else
constexpr bool kResolvesIntoWindow = true;
#endif

bool SameMatrix(const Mat4& a, const Mat4& b) {
  for (int c = 0; c < 4; ++c) {
    if (glm::any(glm::greaterThan(glm::abs(a[c] - b[c]), Vec4(1e-6f)))) return false;
  }
  return true;
}

// Camera canvases first, overlays over them; each group in sort order.
bool DrawsBefore(const Canvas* a, const Canvas* b) {
  if (a->IsOverlay() != b->IsOverlay()) return !a->IsOverlay();
  return a->sortOrder < b->sortOrder;
}

// Whether the window's own framebuffer holds the depth and stencil bits the
// cameras draw with (24 and 8, as the window asks for).
bool WindowHasDepthStencil() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint depthType = GL_NONE;
  GLint stencilType = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthType);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &stencilType);
  GLint depthBits = 0;
  GLint stencilBits = 0;
  if (depthType != GL_NONE && stencilType != GL_NONE) {
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                          &stencilBits);
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  return depthBits >= 24 && stencilBits >= 8;
}

}  // namespace

GlRenderer::GlRenderer(World& world, Window& window, const GlRendererOptions& options)
    : world_(world), window_(window), options_(options) {}

std::unique_ptr<GlRenderer> GlRenderer::Create(World& world, Window& window, std::string& error,
                                               const GlRendererOptions& options) {
  return Create(world, window, error, options, BakeUiFonts(options.fonts));
}

std::unique_ptr<GlRenderer> GlRenderer::Create(World& world, Window& window, std::string& error,
                                               const GlRendererOptions& options, UiFonts fonts) {
  TuneHeapForSoftwareGl();
  window.MakeCurrent();
  if (!CheckGlContext(error)) return nullptr;
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(world, window, options));
  renderer->meshes_ = MeshPass::Create(error);
  if (!renderer->meshes_) return nullptr;
  renderer->effects_ = EffectsPass::Create(error);
  if (!renderer->effects_) return nullptr;
  renderer->ui_ = UiPass::Create(std::move(fonts), error);
  if (!renderer->ui_) return nullptr;
  renderer->resolve_ = SampleResolve::Create(SampleResolve::SamplesFor(options.antiAliasingSamples), error);
  if (!renderer->resolve_) return nullptr;
  renderer->windowHasDepthStencil_ = WindowHasDepthStencil();
  if (options.shadowMapSize > 0) renderer->shadows_ = std::make_unique<ShadowMap>(options.shadowMapSize);
  // The view is left-handed, which mirrors the apparent winding of every
  // triangle: the meshes' outward faces wind clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  return renderer;
}

void GlRenderer::Render() {
  const glm::ivec2 drawable = window_.DrawableSize();
  const ScreenArea safe = PortraitSafeArea(drawable.x, drawable.y);
  pixels_ = Vec2(static_cast<float>(safe.width), static_cast<float>(safe.height));
  collector_.Collect(world_, lists_);
  meshes_->Upload(lists_);
  shadowsCast_ = shadows_ && meshes_->CastShadows(lists_, *shadows_, options_.light);
  const glm::ivec2 scene = glm::max(glm::ivec2(glm::round(Vec2(pixels_) * options_.sceneScale)), glm::ivec2(1));
  const bool scaled = scene != glm::ivec2(safe.width, safe.height);
  // Drawn, or resolved, straight into the window where its buffer holds the
  // whole drawable: copying a frame into the window costs a software
  // rasteriser about as much as shading the scene's pixels once more.
  // Drawn into the window's buffer itself, the cameras need its depth and
  // stencil; stretched over it, or multisampled, the scene has its own.
  const int frameSamples = scaled ? 0 : options_.antiAliasingSamples;
  const bool multisampled = frameSamples > 1;
  const bool intoWindow = multisampled ? kResolvesIntoWindow : scaled || windowHasDepthStencil_;
  if (intoWindow && window_.BufferHoldsDrawable()) {
    target_.BindWindow(drawable, frameSamples);
  } else {
    target_.Bind(drawable, frameSamples);
  }
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The whole window gets the bars' color; the frame itself is drawn, and
  // cleared, inside the safe area only.
  glClearColor(kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
  glClear(GL_COLOR_BUFFER_BIT);
  if (scaled) {
    sceneTarget_.Bind(scene, options_.antiAliasingSamples);
    DrawCameras(ScreenArea{0, 0, scene.x, scene.y});
    sceneTarget_.Resolve(*resolve_);
    sceneTarget_.StretchOnto(target_, safe.x, safe.y, safe.width, safe.height);
  } else {
    DrawCameras(safe);
  }
  glViewport(safe.x, safe.y, safe.width, safe.height);
  glScissor(safe.x, safe.y, safe.width, safe.height);
  glEnable(GL_SCISSOR_TEST);
  DrawScreenCanvases();
  glDisable(GL_SCISSOR_TEST);
  target_.Resolve(*resolve_);
  target_.PresentToWindow();
  drawnAtSwap_ = window_.SwapCount();
  // Hands the recorded frame to the driver's thread now, so that it is not
  // left for the game's thread to run when the buffers swap.
  glFlush();
}

void GlRenderer::DrawCameras(const ScreenArea& area) {
  glViewport(area.x, area.y, area.width, area.height);
  glScissor(area.x, area.y, area.width, area.height);
  glEnable(GL_SCISSOR_TEST);
  if (lists_.cameras.empty()) {
    glClearColor(kNoCameraColor.r, kNoCameraColor.g, kNoCameraColor.b, kNoCameraColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  drawnViews_.clear();
  const double now = world_.GetTime().time;
  for (std::size_t i = 0; i < lists_.cameras.size(); ++i) DrawCamera(*lists_.cameras[i], i == 0, now);
  // A stretch is a blit, which the scissor would cut.
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawCamera(const Camera& camera, bool first, double now) {
  const FrameView view = MakeFrameView(camera, pixels_);
  // A camera that sees exactly what an earlier one saw would only draw the
  // blended effects a second time over themselves.
  for (const Mat4& drawn : drawnViews_) {
    if (SameMatrix(drawn, view.viewProjection)) return;
  }
  drawnViews_.push_back(view.viewProjection);
  if (first) {
    const Vec4& c = camera.clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  const ShadowMap* shadows = shadowsCast_ ? shadows_.get() : nullptr;
  meshes_->DrawOpaque(lists_, view, options_.light, shadows);
  meshes_->DrawTranslucent(lists_, view, options_.light, shadows);
  effects_->Draw(lists_, view, now);
  meshes_->DrawOutlines(lists_, view);
  for (const Canvas* canvas : lists_.canvases) {
    if (canvas->renderMode == RenderMode::WorldSpace) ui_->DrawCanvas(*canvas, view.viewProjection, lists_);
  }
}

void GlRenderer::DrawScreenCanvases() {
  screenCanvases_.clear();
  for (const Canvas* canvas : lists_.canvases) {
    if (canvas->renderMode != RenderMode::WorldSpace) screenCanvases_.push_back(canvas);
  }
  std::stable_sort(screenCanvases_.begin(), screenCanvases_.end(), DrawsBefore);
  // An overlay's world is the screen: one unit a pixel, the origin at the
  // bottom left.
  const Mat4 screen = glm::ortho(0.0f, pixels_.x, 0.0f, pixels_.y, -10000.0f, 10000.0f);
  for (const Canvas* canvas : screenCanvases_) {
    const Camera* camera = canvas->IsOverlay() ? nullptr : canvas->worldCamera.Get();
    const Mat4 viewProjection = camera ? MakeFrameView(*camera, pixels_).viewProjection : screen;
    ui_->DrawCanvas(*canvas, viewProjection, lists_);
  }
}

void GlRenderer::FinishFrames() const { glFinish(); }

bool GlRenderer::ReadFrame(int& width, int& height, std::vector<unsigned char>& rgba) {
  if (target_.IsWindow() && window_.SwapCount() != drawnAtSwap_) Render();
  return target_.ReadPixels(width, height, rgba);
}

void GlRenderer::ConnectScreenCapture(ScreenCapture& capture) {
  capture.SetFrameSource(
      [this](int& width, int& height, std::vector<unsigned char>& rgba) { return ReadFrame(width, height, rgba); });
}

}  // namespace engine

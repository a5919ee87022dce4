// The game's window on SDL2 with the OpenGL renderer and the SDL2_mixer
// audio device: what the window module holds.
#include <future>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio_sdl/background_mixer.h"
#include "engine/core/world.h"
#include "engine/display/game_window.h"
#include "engine/gl/gl_renderer.h"
#include "engine/gl/render_quality.h"
#include "engine/gl/ui_fonts.h"
#include "engine/platform/platform_info.h"
#include "engine/platform/screen_capture.h"
#include "engine/window/window.h"

namespace engine {
namespace {

class SdlGameWindow : public GameWindow {
 public:
  // The device opens while the game sets up and draws its first frame.
  SdlGameWindow(std::unique_ptr<Window> window, const GlRendererOptions& options, std::future<UiFonts> fonts)
      : window_(std::move(window)),
        mixer_(std::make_unique<BackgroundMixer>()),
        options_(options),
        fonts_(std::move(fonts)) {}

  bool Show(World& world, std::string& error) override {
    UiFonts fonts = fonts_.valid() ? fonts_.get() : BakeUiFonts(options_.fonts);
    std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(world, *window_, error, options_, std::move(fonts));
    if (!renderer) {
      error = "cannot draw: " + error;
      return false;
    }
    renderer_ = &world.AddSystem(std::move(renderer));
    if (auto* capture = world.GetSystem<ScreenCapture>()) renderer_->ConnectScreenCapture(*capture);
    input_ = std::make_unique<WindowInput>(*window_, world);
    return true;
  }
  InputSource& Input() override { return *input_; }
  AudioBackend& Audio() override { return *mixer_; }
  void SwapBuffers() override { window_->SwapBuffers(); }
  void FinishFrames() override {
    if (renderer_) renderer_->FinishFrames();
  }
  bool CloseRequested() const override { return window_->CloseRequested(); }

 private:
  // Declared in this order so that the audio device closes before the
  // window: SDL's subsystems stop one at a time.
  std::unique_ptr<Window> window_;
  std::unique_ptr<BackgroundMixer> mixer_;
  std::unique_ptr<WindowInput> input_;
  GlRendererOptions options_;
  std::future<UiFonts> fonts_;      // taken by Show
  GlRenderer* renderer_ = nullptr;  // the world's, once Show made it
};

// The fonts are baked on a thread of their own while the window and its GL
// context come up, which takes several times as long. A page has no threads
// to spare: there they are baked when Show asks for them.
std::future<UiFonts> StartBakingFonts(const UiFontFiles& files) {
#ifdef __EMSCRIPTEN__
  constexpr auto kPolicy = std::launch::deferred;
#else
  constexpr auto kPolicy = std::launch::async;
#endif
  return std::async(kPolicy, BakeUiFonts, files);
}

}  // namespace
}  // namespace engine

extern "C" engine::GameWindow* RicochetOpenGameWindow(const engine::GameWindowOptions& options, std::string& error) {
  std::string reason;
  if (!engine::Window::IsDisplayAvailable(reason)) {
    error = "no display to open a window on (" + reason + "); try --headless --seconds 5";
    return nullptr;
  }
  const int cores = engine::PlatformInfo::ProcessorCores();
  const engine::GlRendererOptions rendererOptions = engine::RendererOptionsForCores(cores);
  std::future<engine::UiFonts> fonts = engine::StartBakingFonts(rendererOptions.fonts);
  engine::PrepareRasterThreadsForCores(cores);
  engine::WindowOptions windowOptions;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  std::unique_ptr<engine::Window> window = engine::Window::Open(windowOptions, error);
  if (!window) {
    error = "cannot open the window: " + error;
    return nullptr;
  }
  return new engine::SdlGameWindow(std::move(window), rendererOptions, std::move(fonts));
}

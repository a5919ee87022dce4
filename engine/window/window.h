// The game's window on SDL2: a resizable portrait window with an OpenGL 3.3
// core context, and the events that come to it.
//
//   std::string error;
//   auto window = engine::Window::Open({}, error);   // null: error says why
//   while (!window->CloseRequested()) {
//     window->PollEvents(input);
//     ... draw ...
//     window->SwapBuffers();
//   }
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/input.h"
#include "engine/window/event_translator.h"

struct SDL_Window;

namespace engine {

class World;

struct WindowOptions {
  // Size in window coordinates; on a high-DPI screen the drawable has more pixels.
  int width = 540;
  int height = 960;
  std::string title = "Ricochet Rescue";
  // Waits for the display's refresh on every swap.
  bool vsync = true;
  // A hidden window still draws; tests and benchmarks use one.
  bool hidden = false;
};

class Window {
 public:
  // Opens the window and makes its GL context current; null with `error`
  // set when that cannot be done.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);

  // Whether a window can be opened here: false, with a one-line `reason`,
  // when there is no display and no video driver was chosen on purpose
  // (SDL_VIDEODRIVER), or when the video driver fails to start. When true,
  // SDL's video stays started for the next Open, which then need not start
  // it again.
  static bool IsDisplayAvailable(std::string& reason);

  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Starts a new input frame and applies every waiting event to `state`.
  void PollEvents(InputState& state);
  // The window was closed or Escape was pressed.
  bool CloseRequested() const { return closeRequested_; }
  void RequestClose() { closeRequested_ = true; }

  // Size of the drawable in pixels: the screen size the game works in.
  glm::ivec2 DrawableSize() const;
  // Size in window coordinates (smaller than the drawable on high-DPI screens).
  glm::ivec2 WindowSize() const;
  // Whether the window's own GL buffer is as big as the drawable. SDL's
  // offscreen driver keeps the buffer at the size the window was opened
  // with, so a frame drawn into it after a resize would lose its edges.
  bool BufferHoldsDrawable() const;

  void SwapBuffers();
  // Swaps so far: a frame drawn into the window's own buffer is gone from it
  // once the count moves on.
  std::uint64_t SwapCount() const { return swaps_; }
  void MakeCurrent();
  SDL_Window* Handle() const { return window_; }

 private:
  Window() = default;
  void RefreshScreen();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  EventTranslator translator_;
  glm::ivec2 drawableSize_{0};  // as the translator last heard it
  glm::ivec2 fixedBufferSize_{0};  // the GL buffer's size where it never follows the window; 0 elsewhere
  bool closeRequested_ = false;
  std::uint64_t swaps_ = 0;
};

// Feeds a world's input from a window's events, and keeps the world's screen
// size equal to the portrait safe area of the window's drawable.
class WindowInput : public InputSource {
 public:
  WindowInput(Window& window, World& world) : window_(window), world_(world) {}
  void Sample(InputState& state, double time) override;

 private:
  Window& window_;
  World& world_;
};

}  // namespace engine

// The game's window as the run sees it: a window drawing one world, its
// events as that world's input, and the audio device that opened with it.
//
//   std::string error;
//   std::unique_ptr<engine::GameWindow> window = engine::OpenGameWindow({540, 960}, error);
//   if (!window || !window->Show(world, error)) ... error says why ...
//   world.SetInputSource(&window->Input());
//   engine::AudioBackend::SetCurrent(&window->Audio());
//   ... world.Tick(dt); window->SwapBuffers(); ... until window->CloseRequested()
//
// On the desktop the window, its renderer and the audio device live in a
// module of their own (ricochet-window.so, next to the executable), opened
// only when a window is: a run without one never loads SDL, OpenGL or the
// libraries they bring. In a browser they are linked into the page.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/core/input.h"

namespace engine {

class World;

struct GameWindowOptions {
  // Size in window coordinates.
  int width = 540;
  int height = 960;
};

class GameWindow {
 public:
  virtual ~GameWindow() = default;

  // Draws `world` in the window from now on and makes the window's events
  // its input (Input), keeping its screen size that of the window; false
  // with `error` set when no renderer can be made.
  virtual bool Show(World& world, std::string& error) = 0;
  // The window's input for the world Show was given.
  virtual InputSource& Input() = 0;
  // The audio device, opening in the background; silent when none opens.
  virtual AudioBackend& Audio() = 0;

  virtual void SwapBuffers() = 0;
  // Waits until the driver has drawn every frame handed to it: a swap does
  // not wait where the window's buffer is not shown (SDL's offscreen driver).
  virtual void FinishFrames() = 0;
  // The window was closed or Escape was pressed.
  virtual bool CloseRequested() const = 0;
};

// Opens the game's window; null with a one-line `error` when it cannot be:
// no display, no window, or on the desktop a window module that is missing
// or broken (the message names its file).
std::unique_ptr<GameWindow> OpenGameWindow(const GameWindowOptions& options, std::string& error);

// The window module's file, looked for next to the executable, and its
// entry point.
inline constexpr const char* kGameWindowModuleFile = "ricochet-window.so";
inline constexpr const char* kGameWindowEntryPoint = "RicochetOpenGameWindow";

}  // namespace engine

// The entry point the window module defines (engine/sdl_window): the open
// window, or null with `error` set.
extern "C" engine::GameWindow* RicochetOpenGameWindow(const engine::GameWindowOptions& options, std::string& error);

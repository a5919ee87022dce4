// Turns SDL events into the input of a frame.
//
// The left mouse button and the first finger on the screen are the primary
// pointer. Positions are drawable pixels with the origin at the bottom left
// of the game's safe area (engine/core/safe_area.h) and y up, whatever the
// window's coordinates are on a high-DPI screen.
#pragma once

#include <SDL2/SDL_events.h>

#include <optional>

#include "engine/core/input.h"

namespace engine {

class EventTranslator {
 public:
  // `windowSize` in window coordinates, `drawableSize` in pixels.
  void SetScreen(glm::ivec2 windowSize, glm::ivec2 drawableSize);

  // Applies one event to `state`; true when the event asks the program to
  // close (the window's close button, Escape, or the system quitting).
  bool Apply(const SDL_Event& event, InputState& state);

 private:
  Vec2 MousePixels(int x, int y) const;
  Vec2 FingerPixels(float x, float y) const;
  bool ApplyFinger(const SDL_TouchFingerEvent& finger, Uint32 type, InputState& state);

  Vec2 pixelsPerPoint_{1.0f};
  Vec2 drawableSize_{540.0f, 960.0f};
  Vec2 safeOrigin_{0.0f};  // the safe area's bottom left corner, drawable pixels
  std::optional<SDL_FingerID> primaryFinger_;
};

}  // namespace engine

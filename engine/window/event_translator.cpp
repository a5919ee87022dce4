/*
 * Maps SDL mouse and finger positions to safe-area pixels and feeds them to the one pointer in
 * InputState. Both conversions use the sizes and origin stored by SetScreen, so it has to run
 * again after each resize, before further events are applied. Apply sorts events by type and hands
 * touches to ApplyFinger, which follows one finger from press to lift.
 */
#include "engine/window/event_translator.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_touch.h>

#include <algorithm>

#include "engine/core/safe_area.h"

namespace engine {

// Sizes are raised to at least 1 so that a collapsed window cannot cause a division by zero. A
// window 540 wide with a drawable 1080 wide gives 2 pixels per point.
void EventTranslator::SetScreen(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  const Vec2 window(std::max(windowSize.x, 1), std::max(windowSize.y, 1));
  drawableSize_ = Vec2(std::max(drawableSize.x, 1), std::max(drawableSize.y, 1));
  pixelsPerPoint_ = drawableSize_ / window;
  const ScreenArea safe = PortraitSafeArea(drawableSize.x, drawableSize.y);
  safeOrigin_ = Vec2(static_cast<float>(safe.x), static_cast<float>(safe.y));
}

// Window coordinates run from the top left, y down.
Vec2 EventTranslator::MousePixels(int x, int y) const {
  // With a drawable 1920 high and 2 pixels per point, y 100 becomes 1920 - 200 = 1720 before the
  // safe origin comes off.
  return Vec2(static_cast<float>(x) * pixelsPerPoint_.x, drawableSize_.y - static_cast<float>(y) * pixelsPerPoint_.y) -
         safeOrigin_;
}

// Finger coordinates are fractions 0..1 of the window, from the top left.
Vec2 EventTranslator::FingerPixels(float x, float y) const {
  return Vec2(x * drawableSize_.x, (1.0f - y) * drawableSize_.y) - safeOrigin_;
}

bool EventTranslator::Apply(const SDL_Event& event, InputState& state) {
  switch (event.type) {
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      return event.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN:
      if (event.key.repeat) return false;
      state.keysPressed.insert(SDL_GetKeyName(event.key.keysym.sym));
      return event.key.keysym.sym == SDLK_ESCAPE;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as synthetic mouse events; the finger events
      // already handle them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        PressPointer(state, MousePixels(event.button.x, event.button.y));
      } else {
        // Moved first, so the release happens where the button came up, not at the last motion
        // event.
        MovePointer(state, MousePixels(event.button.x, event.button.y));
        ReleasePointer(state);
      }
      return false;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID && !primaryFinger_) {
        MovePointer(state, MousePixels(event.motion.x, event.motion.y));
      }
      return false;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return ApplyFinger(event.tfinger, event.type, state);
    default:
      return false;
  }
}

bool EventTranslator::ApplyFinger(const SDL_TouchFingerEvent& finger, Uint32 type, InputState& state) {
  if (type == SDL_FINGERDOWN) {
    if (primaryFinger_) return false;
    primaryFinger_ = finger.fingerId;
    PressPointer(state, FingerPixels(finger.x, finger.y));
    return false;
  }
  // Other fingers are ignored. One still down when the primary lifts does not take over; that
  // needs a new press.
  if (!primaryFinger_ || *primaryFinger_ != finger.fingerId) return false;
  MovePointer(state, FingerPixels(finger.x, finger.y));
  if (type == SDL_FINGERUP) {
    ReleasePointer(state);
    primaryFinger_.reset();
  }
  return false;
}

}  // namespace engine

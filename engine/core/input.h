// The input of one frame: the primary pointer and the keyboard.
//
// Screen points are pixels with the origin at the bottom left, y up.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {

struct InputState {
  Vec2 pointerPosition{0.0f};
  bool pointerPressed = false;   // went down this frame
  bool pointerHeld = false;      // is down
  bool pointerReleased = false;  // went up this frame
  std::set<std::string> keysPressed;  // went down this frame ("P", "O", ...)
  // Whether the pointer is over a user-interface control, from the hit test
  // at the end of the previous frame.
  bool pointerOverControl = false;

  bool KeyPressed(const std::string& key) const { return keysPressed.count(key) > 0; }
};

// Fills the input of each frame: a window's events, a script, a test.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called at the start of every frame with the previous frame's state; the
  // source updates it for the new frame. `time` is unscaled seconds since
  // the world began, at the start of this frame.
  virtual void Sample(InputState& state, double time) = 0;
};

// Helpers for sources that produce discrete pointer and key events.
void BeginInputFrame(InputState& state);
void PressPointer(InputState& state, Vec2 position);
void MovePointer(InputState& state, Vec2 position);
void ReleasePointer(InputState& state);

}  // namespace engine

namespace engine {

// An input source fed by hand: events queued before a frame take effect in
// that frame, in the order they were queued. Tests and scripted runs use it.
class ManualInput : public InputSource {
 public:
  void Press(Vec2 position);
  void Move(Vec2 position);
  void Release();
  void Key(std::string name);

  void Sample(InputState& state, double time) override;
  // Applies the queued events on top of a frame another source began.
  void ApplyQueued(InputState& state);

 private:
  struct Event {
    enum class Kind { Press, Move, Release, Key } kind;
    Vec2 position{0.0f};
    std::string key;
  };
  std::vector<Event> queued_;
};

}  // namespace engine

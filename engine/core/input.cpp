/*
 * Folds discrete pointer and key events into the input state of a frame. BeginInputFrame drops the
 * marks that last one frame, so it has to run before the frame's events; the position and the held
 * flag carry over. ManualInput stores events and replays them through the same helpers when
 * sampled.
 */
#include "engine/core/input.h"

namespace engine {

void BeginInputFrame(InputState& state) {
  state.pointerPressed = false;
  state.pointerReleased = false;
  state.keysPressed.clear();
}

void PressPointer(InputState& state, Vec2 position) {
  state.pointerPosition = position;
  // A repeated press while the pointer is down only moves it.
  if (!state.pointerHeld) state.pointerPressed = true;
  state.pointerHeld = true;
}

void MovePointer(InputState& state, Vec2 position) { state.pointerPosition = position; }

void ReleasePointer(InputState& state) {
  // A press and a release in one frame leave both marks set and the pointer up.
  if (state.pointerHeld) state.pointerReleased = true;
  state.pointerHeld = false;
}

}  // namespace engine

namespace engine {

void ManualInput::Press(Vec2 position) { queued_.push_back({Event::Kind::Press, position, {}}); }
void ManualInput::Move(Vec2 position) { queued_.push_back({Event::Kind::Move, position, {}}); }
void ManualInput::Release() { queued_.push_back({Event::Kind::Release, {}, {}}); }
void ManualInput::Key(std::string name) { queued_.push_back({Event::Kind::Key, {}, std::move(name)}); }

void ManualInput::Sample(InputState& state, double /*time*/) {
  BeginInputFrame(state);
  ApplyQueued(state);
}

void ManualInput::ApplyQueued(InputState& state) {
  for (const Event& event : queued_) {
    switch (event.kind) {
      case Event::Kind::Press: PressPointer(state, event.position); break;
      case Event::Kind::Move: MovePointer(state, event.position); break;
      case Event::Kind::Release: ReleasePointer(state); break;
      case Event::Kind::Key: state.keysPressed.insert(event.key); break;
    }
  }
  queued_.clear();
}

}  // namespace engine

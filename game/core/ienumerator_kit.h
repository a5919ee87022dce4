// Factories of delayed routines that call a callback once after a wait.
// The caller starts the routine on one of its own components (the owner):
//   StartRoutine(IEnumeratorKit::CreateIEnumerator_Time(3.0f, [this] { ... }));
// The callback never runs inside the starting call, runs at most once, and
// is dropped when the owner's node is destroyed or deactivated first.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/routine.h"

namespace game {

// One wait, then the action. State 0 before the first step, 1 while
// waiting, -1 when finished.
class DelayedRoutine : public engine::Routine {
 public:
  DelayedRoutine(engine::Wait wait, std::function<void()> action);

  bool MoveNext() override;
  engine::Wait Current() const override { return current; }
  // Restarting from the beginning is not supported: throws std::logic_error.
  void Reset();

  int state = 0;
  engine::Wait current;
  // Seconds of the wait (the time routine only).
  float time = 0.0f;
  std::function<void()> action;

 private:
  engine::Wait wait_;
};

class IEnumeratorKit {
 public:
  // After `time` seconds of scaled game time.
  static std::unique_ptr<DelayedRoutine> CreateIEnumerator_Time(float time, std::function<void()> action);
  // At the end of the current frame, after rendering.
  static std::unique_ptr<DelayedRoutine> CreateIEnumerator_Fream(std::function<void()> action);
  // At the next physics step.
  static std::unique_ptr<DelayedRoutine> CreateIEnumerator_FixedUpdate(std::function<void()> action);
};

}  // namespace game

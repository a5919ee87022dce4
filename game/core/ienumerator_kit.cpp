/*
 * Builds one-shot routines out of a wait and a callback, as a small state machine. The first
 * MoveNext publishes the wait and returns true, the second runs the action and returns false, and
 * later calls return false without running it.
 */
#include "game/core/ienumerator_kit.h"

#include <stdexcept>

namespace game {

DelayedRoutine::DelayedRoutine(engine::Wait wait, std::function<void()> action)
    : time(wait.seconds), action(std::move(action)), wait_(wait) {}

bool DelayedRoutine::MoveNext() {
  switch (state) {
    case 0:
      state = 1;
      current = wait_;
      return true;
    case 1:
      // Set before the call, so the action cannot run a second time even if it throws or steps
      // this routine again.
      state = -1;
      action();
      return false;
    default:
      return false;
  }
}

void DelayedRoutine::Reset() { throw std::logic_error("a delayed routine cannot be restarted"); }

std::unique_ptr<DelayedRoutine> IEnumeratorKit::CreateIEnumerator_Time(float time, std::function<void()> action) {
  return std::make_unique<DelayedRoutine>(engine::Wait::ForSeconds(time), std::move(action));
}

std::unique_ptr<DelayedRoutine> IEnumeratorKit::CreateIEnumerator_Fream(std::function<void()> action) {
  return std::make_unique<DelayedRoutine>(engine::Wait::ForEndOfFrame(), std::move(action));
}

std::unique_ptr<DelayedRoutine> IEnumeratorKit::CreateIEnumerator_FixedUpdate(std::function<void()> action) {
  return std::make_unique<DelayedRoutine>(engine::Wait::ForFixedUpdate(), std::move(action));
}

}  // namespace game

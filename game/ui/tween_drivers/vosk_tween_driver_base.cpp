/*
 * Times a driver's run: BeginRun sets the seconds left, and Update steps the property, counts down
 * and finishes the run.
 */
#include "game/ui/tween_drivers/vosk_tween_driver_base.h"

#include <utility>

#include "engine/core/world.h"

namespace game {

void VoskTweenDriverBase::Update() {
  if (tweenDuration <= 0.0f) return;
  const float seconds = GetWorld().GetTime().deltaTime;
  if (!StepBy(seconds)) {
    Stop();
    return;
  }
  tweenDuration -= seconds;
  if (tweenDuration <= 0.0f) {
    // With 0.05 s left, a frame of 0.08 s steps past the target, and Land corrects that. The
    // callback comes last, so a run it starts on this driver is not disturbed here.
    Land();
    InvokeCompleteAction();
  }
}

VoskTweenDriverBase& VoskTweenDriverBase::OnComplete(CompleteAction completeAction) {
  _onComplete = std::move(completeAction);
  return *this;
}

VoskTweenDriverBase& VoskTweenDriverBase::ClearCompleteAction() {
  _onComplete = nullptr;
  return *this;
}

void VoskTweenDriverBase::InvokeCompleteAction() {
  if (!_onComplete) return;
  // A copy: the callback may set another callback on this driver.
  const CompleteAction action = _onComplete;
  action();
}

VoskTweenDriverBase& VoskTweenDriverBase::BeginRun(float duration) {
  tweenDuration = duration;
  return *this;
}

}  // namespace game

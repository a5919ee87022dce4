// The base of the constant-rate tween drivers: components that move one
// property of their node in a straight line from its current value to a
// target over a given time, then call an optional completion callback.
//
// Each frame (on an active node) a running driver adds speed x frame time
// to the property, counts the frame time off `tweenDuration`, and on the
// frame that brings it to 0 or below writes the exact target and calls the
// callback. The callback stays set, so a later start of the same driver
// calls it again at the end of that run. A driver never removes itself; it
// is idle while `tweenDuration` is 0 or less.
#pragma once

#include <functional>

#include "engine/core/component.h"

namespace game {

class VoskTweenDriverBase : public engine::Component {
 public:
  using CompleteAction = std::function<void()>;

  void Update() override;

  VoskTweenDriverBase& OnComplete(CompleteAction completeAction);
  VoskTweenDriverBase& ClearCompleteAction();

  // Whether a run is going (time left above 0).
  bool IsRunning() const { return tweenDuration > 0.0f; }
  // Ends the run where the property stands now: no last write of the
  // target and no callback.
  void Stop() { tweenDuration = 0.0f; }

 protected:
  void InvokeCompleteAction();

  // Starts a run of `duration` seconds; the kinds call it after storing
  // their target and speed.
  VoskTweenDriverBase& BeginRun(float duration);
  // Per second: (target - current) / duration; zero for a run that never
  // steps (duration 0 or less).
  template <typename V>
  static V SpeedTowards(const V& target, const V& current, float duration) {
    return duration > 0.0f ? (target - current) / duration : V(0.0f);
  }

  // Adds speed x `seconds` to the property. False when the component that
  // holds the property is gone: the run then ends with no callback.
  virtual bool StepBy(float seconds) = 0;
  // Writes the exact target.
  virtual void Land() = 0;

  // Seconds left of the run.
  float tweenDuration = 0.0f;

 private:
  CompleteAction _onComplete;
};

}  // namespace game

// One tween's timing: delay, easing, loops, pausing and callbacks, around
// the driver that changes its target. The tween system owns these; Tween
// handles reach them weakly.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_driver.h"
#include "engine/tween/tween_options.h"

namespace engine {

class TweenState {
 public:
  // `what` names the tween in warnings ("Move of node 'Hand'").
  TweenState(std::unique_ptr<TweenDriver> driver, float seconds, std::string what);

  // --- Settings (the timing ones matter only before the tween starts) ---
  Ease ease = kDefaultEase;
  float delay = 0.0f;       // seconds before the first change
  int loops = 1;            // passes in all; kLoopForever repeats without end
  LoopType loopType = LoopType::Restart;
  bool relative = false;    // the target is an offset from the start value
  bool unscaled = false;    // follows unscaled time, so time scale 0 does not stop it
  const void* key = nullptr;  // what KillTweensOf and friends match
  Ref<Object> life;         // when set, the tween is dropped once this object is gone
  bool hasLife = false;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::function<void()> onKill;
  bool paused = false;

  TweenDriver& Driver() { return *driver_; }
  const std::string& What() const { return what_; }
  float Duration() const { return duration_; }
  // Seconds played in the current pass, the delay not counted.
  float Elapsed() const { return static_cast<float>(elapsed_); }
  bool Ended() const { return ended_; }

  // One frame of `scaledSeconds` (or `unscaledSeconds` for an unscaled
  // tween). Runs the callbacks; may end the tween.
  void Advance(float scaledSeconds, float unscaledSeconds);
  // Stops the tween. With `complete` it first jumps to its end value (the
  // end of the last pass; of the current one when it loops forever) and
  // calls OnComplete.
  void Kill(bool complete);

 private:
  bool TargetGone() const;
  void Start();
  // Applies the value at `progress` (0..1) of the current pass, run
  // backwards on a yoyo's return pass.
  void ApplyProgress(float progress);
  // Ends the current pass; false when it was the last one.
  bool FinishPass();
  // The end of the last pass, or of the current one when it loops forever.
  void JumpToEnd();
  void Complete();
  void End();
  static void Call(const std::function<void()>& callback);

  std::unique_ptr<TweenDriver> driver_;
  float duration_;
  std::string what_;
  bool started_ = false;
  bool ended_ = false;
  bool backwards_ = false;
  int passesDone_ = 0;
  double delayElapsed_ = 0.0;
  double elapsed_ = 0.0;
};

}  // namespace engine

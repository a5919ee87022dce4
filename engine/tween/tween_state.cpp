#include "engine/tween/tween_state.h"

#include <algorithm>

namespace engine {
namespace {

// Frame times summed in floating point land a hair short of round values
// (eighteen frames of 1/60 s against 0.3 s); this much short still counts.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

TweenState::TweenState(std::unique_ptr<TweenDriver> driver, float seconds, std::string what)
    : driver_(std::move(driver)), duration_(std::max(0.0f, seconds)), what_(std::move(what)) {}

bool TweenState::TargetGone() const {
  if (!hasLife) return false;
  const Object* object = life.Get();
  return !object || object->IsPendingDestroy();
}

void TweenState::Advance(float scaledSeconds, float unscaledSeconds) {
  if (ended_) return;
  if (TargetGone()) {
    End();
    return;
  }
  const double seconds = unscaled ? unscaledSeconds : scaledSeconds;
  if (paused || !(seconds > 0.0)) return;

  double played = seconds;
  if (!started_) {
    delayElapsed_ += seconds;
    if (delayElapsed_ + kTimeTolerance < delay) return;
    played = std::max(0.0, delayElapsed_ - delay);
    Start();
  }
  elapsed_ += played;
  while (elapsed_ + kTimeTolerance >= duration_) {
    if (!FinishPass()) {
      Call(onUpdate);
      if (!ended_) Complete();
      return;
    }
    // A zero-length pass that loops ends once per frame, not forever.
    elapsed_ = duration_ > 0.0f ? std::max(0.0, elapsed_ - duration_) : 0.0;
    if (duration_ <= 0.0f) break;
  }
  ApplyProgress(duration_ > 0.0f ? static_cast<float>(elapsed_ / duration_) : 0.0f);
  Call(onUpdate);
}

void TweenState::Kill(bool complete) {
  if (ended_) return;
  if (!complete || TargetGone()) {
    End();
    return;
  }
  if (!started_) Start();
  JumpToEnd();
  Complete();
}

void TweenState::Start() {
  started_ = true;
  driver_->Begin(relative);
}

void TweenState::ApplyProgress(float progress) {
  driver_->Apply(Evaluate(ease, backwards_ ? 1.0f - progress : progress));
}

bool TweenState::FinishPass() {
  ApplyProgress(1.0f);
  ++passesDone_;
  if (loops != kLoopForever && passesDone_ >= loops) return false;
  if (loopType == LoopType::Yoyo) backwards_ = !backwards_;
  driver_->NextLoop(loopType);
  return true;
}

void TweenState::JumpToEnd() {
  if (loops == kLoopForever) {
    ApplyProgress(1.0f);
    return;
  }
  while (FinishPass()) {
  }
}

void TweenState::Complete() {
  ended_ = true;
  Call(onComplete);
  Call(onKill);
}

void TweenState::End() {
  ended_ = true;
  Call(onKill);
}

void TweenState::Call(const std::function<void()>& callback) {
  if (!callback) return;
  // A copy: the callback may replace itself or kill its own tween.
  const std::function<void()> call = callback;
  call();
}

}  // namespace engine

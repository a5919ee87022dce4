/*
 * Each method here first asks Live, which turns the weak reference into a shared one or into null.
 * Settings are then written into the TweenState, where the running tween reads them, and the
 * handle is returned so that calls chain. A bad delay or loop count is logged and replaced, not
 * refused.
 */
#include "engine/tween/tween.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tween/tween_state.h"

namespace engine {

std::shared_ptr<TweenState> Tween::Live() const {
  std::shared_ptr<TweenState> state = state_.lock();
  // An ended state counts as gone even while something still owns it, so a callback run by
  // Complete or End, which set ended_ first, finds its own handle inactive.
  return state && !state->Ended() ? state : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto state = Live()) state->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  auto state = Live();
  if (!state) return *this;
  // The negated test also catches NaN, for which >= is false; a plain `seconds < 0` would let it
  // through.
  if (!(seconds >= 0.0f)) {
    Log::Warning("tween: " + state->What() + ": delay " + std::to_string(seconds) +
                 " s is not a duration; using no delay");
    seconds = 0.0f;
  }
  state->delay = seconds;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  auto state = Live();
  if (!state) return *this;
  // A count of 0 or -5 becomes 1; -1 passes as kLoopForever.
  if (count < 1 && count != kLoopForever) {
    Log::Warning("tween: " + state->What() + ": loop count " + std::to_string(count) +
                 " is neither a number of passes nor -1 (forever); playing once");
    count = 1;
  }
  state->loops = count;
  state->loopType = type;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto state = Live()) state->relative = relative;
  return *this;
}

Tween& Tween::SetTarget(const void* key, Ref<Object> alive) {
  auto state = Live();
  if (!state) return *this;
  state->key = key;
  // Kept apart from life so that an object destroyed later is not mistaken for none given. It must
  // be read before the move empties `alive`.
  state->hasLife = static_cast<bool>(alive);
  state->life = std::move(alive);
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto state = Live()) state->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetLookAhead(float lookAhead, const Vec3& modelForward) {
  auto state = Live();
  if (!state) return *this;
  if (SafeNormalize(modelForward) == Vec3(0.0f)) {
    Log::Warning("tween: " + state->What() + ": SetLookAhead's model forward is zero; using +z");
  }
  if (!state->Driver().SetLookAhead(lookAhead, modelForward)) {
    Log::Warning("tween: " + state->What() + ": SetLookAhead works only on path tweens; ignored");
  }
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto state = Live()) state->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto state = Live()) state->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (auto state = Live()) state->onKill = std::move(callback);
  return *this;
}

void Tween::Pause() {
  if (auto state = Live()) state->paused = true;
}

void Tween::Play() {
  if (auto state = Live()) state->paused = false;
}

void Tween::Kill(bool complete) {
  // The shared pointer held here keeps the state alive until its callbacks have returned.
  if (auto state = Live()) state->Kill(complete);
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
  auto state = Live();
  return state && !state->paused;
}

float Tween::Elapsed() const {
  auto state = Live();
  return state ? state->Elapsed() : 0.0f;
}

float Tween::Duration() const {
  auto state = Live();
  return state ? state->Duration() : 0.0f;
}

}  // namespace engine

/*
 * Moves a coin by sampling a Bezier curve with the coin's own clock. Move stores the flight and
 * sets the clock to 0; Update places the coin, advances the clock and, once it equals the
 * duration, calls Arrive. Arrive runs the callback and starts the scale and fade, whose end calls
 * Free. A clock equal to the duration means "not flying", which also holds for a coin that was
 * never moved, as both start at 0.
 */
#include "game/ui/coin_fly/coin_tween.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "game/ui/tween_drivers/vosk_tween_extension.h"

namespace game {
namespace {

constexpr float kArrivalSeconds = 0.3f;
constexpr float kArrivalScale = 2.0f;
constexpr float kRateStepPerIndex = 0.1f;

}  // namespace

void CoinTween::Awake() { image = GetNode().GetComponent<engine::Image>(); }

void CoinTween::Move(std::int32_t index, const engine::Vec3& startPos, const engine::Vec3& midPos,
                     engine::Node* targetTrans, float accelerate, CompleteAction onComplete, float tweenDuration) {
  this->startPos = startPos;
  this->midPos = midPos;
  this->targetTrans = targetTrans;
  this->accelerate = accelerate;
  this->onComplete = std::move(onComplete);
  this->index = index;
  this->tweenDuration = tweenDuration;
  GetNode().SetActive(true);
  // Undoes the last arrival, which faded the image to alpha 0 and scaled the node up.
  if (image) image->color = engine::Vec4(1.0f);
  GetNode().SetLocalScale(engine::Vec3(1.0f));
  GetNode().SetPosition(startPos);
  tweenTimer = 0.0f;
}

engine::Vec3 CoinTween::GetBezierPos(float t, const engine::Vec3& start, const engine::Vec3& center,
                                     const engine::Vec3& end) {
  const float u = 1.0f - t;
  return u * u * start + 2.0f * t * u * center + t * t * end;
}

float CoinTween::Rate() const {
  // Index 0 gives 1.0 and index 19 gives 2.9, so a 1 s flight takes 1 s for the first and about
  // 0.34 s for the other: a batch lands spread out.
  return accelerate == kRateByIndex ? 1.0f + kRateStepPerIndex * static_cast<float>(index) : accelerate;
}

void CoinTween::Update() {
  // Exact float comparison works because the clamp below assigns tweenDuration itself on arrival.
  if (tweenTimer == tweenDuration) return;
  // A target destroyed mid-flight leaves the curve ending where the coin
  // started.
  const engine::Vec3 end = targetTrans ? targetTrans->Position() : startPos;
  GetNode().SetPosition(GetBezierPos(tweenTimer / tweenDuration, startPos, midPos, end));
  const float advanced = tweenTimer + GetWorld().GetTime().deltaTime * Rate();
  // Upper bound first: a flight of 0 s or less never arrives.
  tweenTimer = std::max(0.0f, std::min(advanced, tweenDuration));
  if (tweenTimer == tweenDuration) Arrive();
}

void CoinTween::Arrive() {
  if (onComplete) {
    const CompleteAction action = onComplete;
    action();
  }
  VoskTweenExtension::VoskTweenDoScale(GetNode(), engine::Vec3(kArrivalScale), kArrivalSeconds);
  if (!image) {
    engine::Log::Error("CoinTween on \"" + GetNode().Name() + "\": the coin has no Image to fade");
    Free();
    return;
  }
  engine::Ref<CoinTween> self(this);
  VoskTweenExtension::VoskTweenDoFade(*image, 0.0f, kArrivalSeconds).OnComplete([self] {
    if (self) self->Free();
  });
}

void CoinTween::Free() {
  if (auto* scale = GetNode().GetComponent<VoskTweenScaleDriver>()) scale->Stop();
  GetNode().SetActive(false);
}

}  // namespace game

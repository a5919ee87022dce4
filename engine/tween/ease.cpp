/*
 * Maps progress to eased share through closed formulas. Evaluate settles everything at or outside
 * the ends itself, so Curve and its helpers see only values strictly between 0 and 1 and need not
 * be exact at either end.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// The Back curves' overshoot: with it OutBack peaks about 10 % past the end.
constexpr float kBackOvershoot = 1.70158f;
// InOutBack scales the overshoot so that each half still peaks at 10 %.
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;
constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;

// Four parabolas that meet at height 1, where the bounces land; between landings they dip to 0.75,
// 0.9375 and 0.984375. At t = 0.5 the second applies: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 =
// 0.765625.
float OutBounce(float t) {
  constexpr float kScale = 7.5625f;
  constexpr float kSpan = 2.75f;
  if (t < 1.0f / kSpan) return kScale * t * t;
  if (t < 2.0f / kSpan) {
    t -= 1.5f / kSpan;
    return kScale * t * t + 0.75f;
  }
  if (t < 2.5f / kSpan) {
    t -= 2.25f / kSpan;
    return kScale * t * t + 0.9375f;
  }
  t -= 2.625f / kSpan;
  return kScale * t * t + 0.984375f;
}

float InOutBack(float t) {
  constexpr float c = kInOutBackOvershoot;
  const float u = 2.0f * t;
  if (t < 0.5f) return u * u * ((c + 1.0f) * u - c) * 0.5f;
  const float v = u - 2.0f;
  // Mirrors the first half about the midpoint; at t = 0.5, v is -1 and the result 0.5, where the
  // first half also ends.
  return (v * v * ((c + 1.0f) * v + c) + 2.0f) * 0.5f;
}

float Curve(Ease ease, float t) {
  constexpr float c = kBackOvershoot;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(2.0f * kHalfPi * t));
    case Ease::InBack: return t * t * ((c + 1.0f) * t - c);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((c + 1.0f) * u + c) + 1.0f;
    }
    case Ease::InOutBack: return InOutBack(t);
    case Ease::OutBounce: return OutBounce(t);
    // Near t = 0 this tends to 2^-10, about 0.001, and OutExpo misses 1 by as much at its end;
    // Evaluate supplies the exact ends.
    case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
  }
  // Reached only by a value outside the enumerators, which is eased linearly.
  return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return 1.0f;
  return Curve(ease, t);
}

}  // namespace engine

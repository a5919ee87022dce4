// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps
// to the share of the change applied. Each curve holds no state.
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  InExpo,
  OutExpo,
};

// The ease every tween starts with.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased share of the change at progress t. t is clamped to [0, 1], and
// the ends are exact: 0 gives 0 and 1 gives 1. The Back curves go beyond
// that range in between (OutBack overshoots 1 by about 10 %).
float Evaluate(Ease ease, float t);

}  // namespace engine

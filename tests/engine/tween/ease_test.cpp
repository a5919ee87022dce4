/*
 * Checks the easing curves through Evaluate, which maps a progress t to an eased share. Some tests
 * hold for every curve in a shared list: exact ends, clamping outside 0 to 1, and no jumps near
 * the ends. Others compare related curves with each other or pin down the shape of a single one,
 * such as its overshoot or bounce.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// The tests that loop over the curves see just what is listed here, so a new curve needs an entry
// to be covered.
const std::vector<Ease> kAllEases = {
    Ease::Linear,   Ease::InQuad,  Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,
    Ease::InOutCubic, Ease::InSine, Ease::OutSine,  Ease::InOutSine, Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::OutBounce, Ease::InExpo, Ease::OutExpo,
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease ease : kAllEases) {
    // Compared exactly, not nearly: an end value off by one rounding step fails.
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << static_cast<int>(ease);
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << static_cast<int>(ease);
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << static_cast<int>(ease);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << static_cast<int>(ease);
  }
}

TEST(Ease, CurvesJoinTheirEndsWithoutJumps) {
  for (Ease ease : kAllEases) {
    // At 1e-4 from an end the value may differ by 2e-3, which allows steep curves but not a
    // visible step.
    EXPECT_NEAR(Evaluate(ease, 1e-4f), 0.0f, 2e-3f) << static_cast<int>(ease);
    EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-4f), 1.0f, 2e-3f) << static_cast<int>(ease);
  }
}

TEST(Ease, OutBackOvershootsByAboutTenPercentThenSettles) {
  float peak = 0.0f;
  float peakAt = 0.0f;
  // Samples the inside of the curve every 0.001; the strict comparison keeps the first highest
  // sample.
  for (int i = 1; i < 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    if (Evaluate(Ease::OutBack, t) > peak) {
      peak = Evaluate(Ease::OutBack, t);
      peakAt = t;
    }
  }
  EXPECT_NEAR(peak, 1.0998f, 1e-3f);
  EXPECT_GT(peakAt, 0.5f);
  EXPECT_LT(peakAt, 1.0f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);  // InBack first pulls back below 0
}

TEST(Ease, DefaultIsOutQuad) {
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  // 1 - 0.5 * 0.5 = 0.75, against 0.5 * 0.5 = 0.25 for InQuad.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
}

TEST(Ease, InOutCurvesArePointSymmetricAboutTheMiddle) {
  for (Ease ease : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::InOutBack}) {
    for (float t : {0.1f, 0.25f, 0.4f, 0.5f}) {
      // t = 0.5 is paired with itself, so the curve must pass through 0.5 there.
      EXPECT_NEAR(Evaluate(ease, t) + Evaluate(ease, 1.0f - t), 1.0f, 1e-5f) << static_cast<int>(ease) << " " << t;
    }
  }
}

TEST(Ease, InAndOutCurvesMirrorEachOther) {
  const std::pair<Ease, Ease> pairs[] = {{Ease::InQuad, Ease::OutQuad},   {Ease::InCubic, Ease::OutCubic},
                                         {Ease::InSine, Ease::OutSine},   {Ease::InBack, Ease::OutBack},
                                         {Ease::InExpo, Ease::OutExpo}};
  for (const auto& [in, out] : pairs) {
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
      // For InQuad at 0.3: 0.09 on the left, and 1 - OutQuad(0.7) = 1 - 0.91 on the right.
      EXPECT_NEAR(Evaluate(in, t), 1.0f - Evaluate(out, 1.0f - t), 1e-5f) << static_cast<int>(in) << " " << t;
    }
  }
}

TEST(Ease, CurvesWithoutOvershootNeverGoBackwards) {
  for (Ease ease : kAllEases) {
    // These curves turn back by design.
    if (ease == Ease::InBack || ease == Ease::OutBack || ease == Ease::InOutBack || ease == Ease::OutBounce) continue;
    float previous = 0.0f;
    for (int i = 1; i <= 200; ++i) {
      const float value = Evaluate(ease, static_cast<float>(i) / 200.0f);
      EXPECT_GE(value, previous) << static_cast<int>(ease) << " at " << i;
      previous = value;
    }
  }
}

TEST(Ease, OutBounceStaysInRangeAndTouchesTheEndBeforeFinishing) {
  float highest = 0.0f;
  for (int i = 0; i <= 1000; ++i) {
    const float value = Evaluate(Ease::OutBounce, static_cast<float>(i) / 1000.0f);
    EXPECT_GE(value, 0.0f);
    EXPECT_LE(value, 1.0f + 1e-6f);
    // Only the first half counts, because the curve's end at 1 would satisfy the check without any
    // bounce.
    if (i < 500) highest = std::max(highest, value);
  }
  EXPECT_NEAR(highest, 1.0f, 1e-3f);  // the first bounce lands at t = 1 / 2.75
}

}  // namespace
}  // namespace engine

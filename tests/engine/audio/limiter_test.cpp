// The mix's last stage: make-up gain over the headroom, and no sample past
// the ceiling however loud the mix.
#include "engine/audio/limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = 44100;
const int kCeilingSample = static_cast<int>(std::lround(Limiter::kCeiling * 32767.0f));

// Interleaved stereo frames of a sine of the given amplitude (share of full scale).
std::vector<std::int16_t> Sine(float amplitude, int frames) {
  std::vector<std::int16_t> samples;
  for (int i = 0; i < frames; ++i) {
    const auto s = static_cast<std::int16_t>(std::lround(amplitude * 32767.0f * std::sin(i * 0.07)));
    samples.push_back(s);
    samples.push_back(s);
  }
  return samples;
}

int Peak(const std::vector<std::int16_t>& samples, std::size_t from = 0) {
  int peak = 0;
  for (std::size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak;
}

TEST(Limiter, NoSampleOfAnyMixPassesTheCeiling) {
  for (const float amplitude : {0.3f, 0.6f, 1.0f}) {
    std::vector<std::int16_t> mix = Sine(amplitude, 4000);
    mix.push_back(32767);  // one frame at full scale on the left, full negative on the right
    mix.push_back(-32768);
    Limiter limiter(kRate);
    limiter.Process(mix.data(), mix.size() / 2, 2);
    EXPECT_LE(Peak(mix), kCeilingSample) << "amplitude " << amplitude;
  }
}

TEST(Limiter, AQuietMixGetsTheMakeUpGainUntouched) {
  std::vector<std::int16_t> mix = Sine(0.1f, 2000);
  const std::vector<std::int16_t> before = mix;
  Limiter limiter(kRate);
  limiter.Process(mix.data(), mix.size() / 2, 2);
  for (std::size_t i = 0; i < mix.size(); ++i) {
    EXPECT_NEAR(mix[i], before[i] * Limiter::kMakeUpGain, 1.0) << "sample " << i;
  }
}

TEST(Limiter, SilenceStaysSilent) {
  std::vector<std::int16_t> mix(1000, 0);
  Limiter limiter(kRate);
  limiter.Process(mix.data(), mix.size() / 2, 2);
  EXPECT_EQ(Peak(mix), 0);
}

TEST(Limiter, TheGainComesBackAfterAPeak) {
  Limiter limiter(kRate);
  std::vector<std::int16_t> loud = Sine(1.0f, 2000);
  limiter.Process(loud.data(), loud.size() / 2, 2);
  EXPECT_LT(limiter.Gain(), 1.0f);
  // Half a second of quiet later the make-up gain is whole again.
  std::vector<std::int16_t> quiet = Sine(0.05f, kRate / 2);
  limiter.Process(quiet.data(), quiet.size() / 2, 2);
  EXPECT_NEAR(limiter.Gain(), Limiter::kMakeUpGain, 0.01f);
}

}  // namespace
}  // namespace engine

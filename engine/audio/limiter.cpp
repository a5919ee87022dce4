/*
 * Scales each frame by the make-up gain times a running gain that falls at once on a peak, climbs
 * back exponentially and carries over between Process calls.
 */
#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
constexpr float kFullScale = 32767.0f;
}

// The max keeps the divisor above zero. At 48000 frames per second the release spans 3840 frames,
// so each closes about 0.026% of the remaining gap.
Limiter::Limiter(int sampleRate)
    : release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))) {}

void Limiter::Process(std::int16_t* samples, std::size_t frameCount, int channels) {
  if (channels <= 0) return;
  const float ceiling = kCeiling * kFullScale;
  for (std::size_t frame = 0; frame < frameCount; ++frame) {
    std::int16_t* first = samples + frame * static_cast<std::size_t>(channels);
    int loudest = 0;
    // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
    for (int c = 0; c < channels; ++c) loudest = std::max(loudest, std::abs(static_cast<int>(first[c])));
    const float peak = static_cast<float>(loudest) * kMakeUpGain;
    // A loudest sample of 20000 peaks at 60000 against a ceiling of about 29163, so wanted is
    // about 0.486.
    const float wanted = peak > ceiling ? ceiling / peak : 1.0f;
    gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * release_;
    const float total = gain_ * kMakeUpGain;
    for (int c = 0; c < channels; ++c) {
      const float out = std::clamp(static_cast<float>(first[c]) * total, -ceiling, ceiling);
      first[c] = static_cast<std::int16_t>(std::lround(out));
    }
  }
}

}  // namespace engine

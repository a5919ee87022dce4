// The last stage of the mix: make-up gain and a peak limiter, so that the
// sum of many voices never reaches full scale.
//
// The voices are mixed with headroom (each at kHeadroom of its volume),
// which keeps their sum away from the 16-bit clamp; the limiter then brings
// the level back up by kMakeUpGain and, where a peak would pass kCeiling,
// turns the gain down at once for that sample and lets it recover over
// kReleaseSeconds. No sample it writes exceeds kCeiling of full scale.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class Limiter {
 public:
  static constexpr float kHeadroom = 0.25f;       // share of each voice's volume in the channel mix
  static constexpr float kMakeUpGain = 3.0f;      // applied after the mix
  static constexpr float kCeiling = 0.89f;        // of full scale, about -1 dBFS
  static constexpr float kReleaseSeconds = 0.08f; // the gain's recovery after a peak

  explicit Limiter(int sampleRate);

  // Limits interleaved 16-bit frames of `channels` samples in place; all
  // channels of a frame share one gain, so the stereo image holds.
  void Process(std::int16_t* samples, std::size_t frameCount, int channels);

  // The gain the last frame was given, make-up included.
  float Gain() const { return gain_ * kMakeUpGain; }

 private:
  float release_;      // per-frame share of the way back to full gain
  float gain_ = 1.0f;  // 0..1 on top of the make-up gain
};

}  // namespace engine

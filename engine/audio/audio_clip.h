// A sound: 16-bit PCM samples, mono or stereo, at any rate. Loaded from a
// WAV file in content ("Sounds/hit" is Sounds/hit.wav) and shared, read-only,
// by every source that plays it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/asset_kind.h"

namespace engine {

class AudioClip {
 public:
  // `samples` are interleaved: left, right, left, ... for stereo.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
  // A clip known by its format and length alone, its samples never read:
  // what a run that plays no sound needs of it.
  AudioClip(std::string name, int sampleRate, int channels, std::size_t frameCount);

  // The file's base name ("hit"); log lines name clips by it.
  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }  // frames per second
  int Channels() const { return channels_; }      // 1 or 2
  // Empty for a clip read by its length alone.
  const std::vector<std::int16_t>& Samples() const { return samples_; }
  // Sample frames: one sample per channel each.
  std::size_t FrameCount() const { return frameCount_; }
  // Seconds the clip plays for.
  double Duration() const { return static_cast<double>(FrameCount()) / sampleRate_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<std::int16_t> samples_;
  std::size_t frameCount_;
};

template <>
struct AssetKind<AudioClip> {
  static constexpr const char* kind = "clip";
};

}  // namespace engine

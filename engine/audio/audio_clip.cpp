/*
 * Builds clips either from samples, whose count gives the length, or from a stated length with no
 * samples.
 */
#include "engine/audio/audio_clip.h"

#include <utility>

namespace engine {

// The frame count reads samples_, not the moved-from parameter, so samples_ and channels_ must
// stay declared before frameCount_. Eight stereo samples give 4 frames; channels must not be 0.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)),
      frameCount_(samples_.size() / static_cast<std::size_t>(channels_)) {}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frameCount)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), frameCount_(frameCount) {}

}  // namespace engine

// Sound through SDL2_mixer: the device is opened at 44.1 kHz, 16-bit
// stereo, and each voice plays on a mixer channel of its own. The channels
// mix with headroom and the sum passes a limiter (engine/audio/limiter.h)
// on its way to the device, so overlapping sounds never clip.
//
//   auto mixer = engine::SdlMixerBackend::TryOpen();   // null: run silent
//   if (mixer) engine::AudioBackend::SetCurrent(mixer.get());
//
// Each clip is converted to the device's format once, the first time it
// plays, and kept while the backend lives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/limiter.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend : public AudioBackend {
 public:
  static constexpr int kSampleRate = 44100;  // frames per second
  static constexpr int kChannels = 32;       // voices that can sound at once

  // Opens the audio device; when none can be opened, logs "no audio device:
  // running silent" with the reason and returns null.
  static std::unique_ptr<SdlMixerBackend> TryOpen();
  // What a failed open does with SDL's audio: stops it again, as TryOpen
  // does, or leaves it started for the caller to stop with StopAudio, which
  // can take a tenth of a second (SDL waits for its device-watching thread).
  enum class OnFailure { StopAudio, KeepAudio };
  // TryOpen without the log, for a thread that may not write to it: the
  // line it would have logged, if any, goes to `warning`.
  static std::unique_ptr<SdlMixerBackend> Open(std::string& warning, OnFailure onFailure);
  // Stops SDL's audio after an open that failed with OnFailure::KeepAudio;
  // nothing when it never started.
  static void StopAudio();
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  VoiceId PlayVoice(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  void StopVoice(VoiceId voice) override;
  void Update(float seconds) override;

  // Voices that have not finished or been stopped.
  int PlayingCount() const;

 private:
  struct Chunk {
    std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
    std::vector<std::uint8_t> samples;      // in the device's format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };

  SdlMixerBackend() = default;
  // SDL_mixer's hook for the finished mix, on the audio thread.
  static void LimitMix(void* backend, std::uint8_t* stream, int bytes);
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  // The channel playing `voice`, or -1 when it has ended.
  int ChannelOf(VoiceId voice) const;

  std::unordered_map<const AudioClip*, Chunk> chunks_;
  std::vector<VoiceId> channelVoices_ = std::vector<VoiceId>(kChannels, kNoVoice);
  VoiceId nextVoice_ = 1;
  // Touched only by the audio thread once the hook is set.
  Limiter limiter_{kSampleRate};
  int deviceChannels_ = 2;
};

}  // namespace engine

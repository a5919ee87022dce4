// A backend that plays nothing and writes down what was asked of it, for
// tests and headless runs: each voice with its clip, starting and present
// volume and loop flag, and the voices stopped, in order. Update plays the
// voices on in silence, so a one-shot ends when its clip's duration has
// passed. Every playing voice is kept, but of the finished voices and the
// stops only the latest kKeptFinished, so a long run's memory stays flat.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
 public:
  struct Voice {
    VoiceId id = kNoVoice;
    std::string clip;          // the clip's name
    double duration = 0.0;     // seconds of the clip
    float startVolume = 0.0f;  // the volume it was started at
    float volume = 0.0f;       // its volume now
    bool loop = false;
    bool playing = true;       // false once stopped or, for a one-shot, over
    bool stopped = false;      // StopVoice was called while it played
    double seconds = 0.0;      // seconds played
  };

  // Enough for any test to look back over a level's sounds.
  static constexpr std::size_t kKeptFinished = 256;

  VoiceId PlayVoice(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  void StopVoice(VoiceId voice) override;
  void Update(float seconds) override;

  // The voices started, in order: every one still playing and the latest
  // finished ones.
  const std::vector<Voice>& Voices() const { return voices_; }
  // The voices still playing, in the order they started.
  std::vector<Voice> Playing() const;
  const Voice* Find(VoiceId voice) const;
  // The latest voices stopped by StopVoice, in the order they were stopped.
  const std::vector<VoiceId>& Stops() const { return stops_; }
  // Forgets what was recorded; ids go on from where they were.
  void Clear();

 private:
  Voice* FindPlaying(VoiceId voice);
  void ForgetOldest();

  std::vector<Voice> voices_;
  std::vector<VoiceId> stops_;
  VoiceId nextId_ = 1;
};

}  // namespace engine

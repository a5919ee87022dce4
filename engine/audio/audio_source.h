// Plays clips on a node through the current audio backend.
//
// Play starts `clip` (looping when `loop` is set) from its beginning, and
// restarts it when it already plays; PlayOneShot plays another clip once
// over whatever plays, at the source's volume. Every voice the source has
// started follows its volume: SetVolume(0) silences them at once and
// SetVolume(1) makes a running loop audible again. Stop ends them all, and
// so does disabling or destroying the source. Sound runs on real time: a
// time scale of 0 does not pause it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

template <typename T>
class ComponentType;

class AudioSource : public Component {
 public:
  static void Describe(ComponentType<AudioSource>& type);

  std::shared_ptr<const AudioClip> clip;
  // Read by Play: whether `clip` repeats until stopped.
  bool loop = false;
  // Play `clip` when the source becomes enabled on an active node.
  bool playOnAwake = true;

  // 0..1; values outside are clamped.
  float Volume() const { return volume_; }
  void SetVolume(float volume);

  void Play();
  void Stop();
  void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot);

  // Whether the clip started by Play still plays (one-shots do not count).
  bool IsPlaying() const { return voice_ != kNoVoice; }
  // Seconds into the clip started by Play; wraps for a loop.
  float Time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  struct OneShot {
    VoiceId voice;
    double secondsLeft;
  };

  std::string Who() const;

  float volume_ = 1.0f;
  VoiceId voice_ = kNoVoice;
  std::shared_ptr<const AudioClip> playing_;  // the clip of voice_
  bool looping_ = false;                      // `loop` when it started
  double time_ = 0.0;                         // seconds since Play
  std::vector<OneShot> oneShots_;
};

}  // namespace engine

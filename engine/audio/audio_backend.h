// Where sound goes: the mixer that plays voices. A voice is one clip
// playing once or looping at a volume; the backend names it by an id that
// is never reused, so a caller holding the id of a voice that has ended can
// still set its volume or stop it, and nothing happens.
//
// The calls map onto an SDL2_mixer channel each: PlayVoice is
// Mix_PlayChannel(-1, chunk, loop ? -1 : 0), SetVoiceVolume is Mix_Volume,
// StopVoice is Mix_HaltChannel, and Update lets the backend forget the
// channels that have finished.
//
// One backend is current for the whole process (the null backend unless the
// program installs another at start-up); audio sources play through it.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts `clip` at `volume` (0..1), once or looping; the backend keeps the
  // clip alive while it plays. Returns kNoVoice when it cannot play it.
  virtual VoiceId PlayVoice(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
  // Volume 0..1 of a playing voice; takes effect at once.
  virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  // Once a frame, with the frame's unscaled seconds.
  virtual void Update(float seconds) = 0;

  // The process's backend.
  static AudioBackend& Current();
  // Installs `backend` (not owned; it must outlive its use) as the current
  // one; null puts the built-in null backend back.
  static void SetCurrent(AudioBackend* backend);
};

}  // namespace engine

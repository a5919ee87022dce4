// The SDL2_mixer backend with its device opened on a thread of its own, so
// that the window and the first frame never wait for it: without a sound
// card, SDL's failed open can take a tenth of a second.
//
//   engine::BackgroundMixer audio;            // starts opening at once
//   engine::AudioBackend::SetCurrent(&audio);
//
// A call that plays, changes or stops a voice waits for the opening to end
// and then goes to the device; Update only looks, and hands on once the
// device is open. When no device opens, it runs silent like the null
// backend, and "no audio device: running silent" is logged on the calling
// thread the first time it finds that out. In a browser, where the game has
// no threads, the device opens before the constructor returns.
//
// Start it after the window is open and end it before the window closes:
// SDL starts and stops its subsystems without locks, so none may start or
// stop on the game's thread while the audio one starts here.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/null_audio_backend.h"
#include "engine/audio_sdl/sdl_mixer_backend.h"

namespace engine {

class BackgroundMixer : public AudioBackend {
 public:
  BackgroundMixer();
  ~BackgroundMixer() override;
  BackgroundMixer(const BackgroundMixer&) = delete;
  BackgroundMixer& operator=(const BackgroundMixer&) = delete;

  VoiceId PlayVoice(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  void StopVoice(VoiceId voice) override;
  void Update(float seconds) override;

  // Waits until the opening has succeeded or failed: the open device, or
  // null when it runs silent.
  SdlMixerBackend* Device();

 private:
  // Where the calls go once the opening has ended.
  AudioBackend& Target();

  std::thread opener_;
  // The opener knows whether a device opened; after a failure it goes on
  // stopping SDL's audio, which no call needs to wait for.
  std::atomic<bool> decided_{false};
  bool heard_ = false;  // the outcome was taken over on the game's thread
  std::unique_ptr<SdlMixerBackend> device_;
  std::string warning_;  // written by the opener, read once it has finished
  NullAudioBackend silent_;
};

}  // namespace engine

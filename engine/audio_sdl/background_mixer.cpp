/*
 * Opens the SDL mixer on a second thread and passes voice calls on to it, or to a silent backend
 * when the opening failed. The opener fills device_ and warning_ and then sets decided_, which
 * hands both to the game's thread. heard_ is a plain bool, so all calls must come from one thread.
 */
#include "engine/audio_sdl/background_mixer.h"

#include <SDL2/SDL.h>

#include "engine/core/log.h"

namespace engine {

BackgroundMixer::BackgroundMixer() {
#ifdef __EMSCRIPTEN__
  device_ = SdlMixerBackend::Open(warning_, SdlMixerBackend::OnFailure::StopAudio);
  decided_ = true;
#else
  opener_ = std::thread([this] {
    device_ = SdlMixerBackend::Open(warning_, SdlMixerBackend::OnFailure::KeepAudio);
    // Noted before decided_ is set, since device_ belongs to the game's thread from then on.
    const bool failed = !device_;
    decided_.store(true, std::memory_order_release);
    decided_.notify_all();
    if (failed) SdlMixerBackend::StopAudio();
    // SDL keeps its error text per thread; a thread it did not start must
    // hand that back itself.
    SDL_TLSCleanup();
  });
#endif
}

BackgroundMixer::~BackgroundMixer() {
  // Waits for the outcome, so a warning is logged even if no voice ever played.
  Device();
  if (opener_.joinable()) opener_.join();
}

SdlMixerBackend* BackgroundMixer::Device() {
  if (!heard_) {
#ifndef __EMSCRIPTEN__
    decided_.wait(false, std::memory_order_acquire);
#endif
    heard_ = true;
    if (!warning_.empty()) Log::Warning(warning_);
  }
  return device_.get();
}

AudioBackend& BackgroundMixer::Target() {
  SdlMixerBackend* device = Device();
  if (device) return *device;
  return silent_;
}

VoiceId BackgroundMixer::PlayVoice(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  return Target().PlayVoice(clip, volume, loop);
}

void BackgroundMixer::SetVoiceVolume(VoiceId voice, float volume) { Target().SetVoiceVolume(voice, volume); }

void BackgroundMixer::StopVoice(VoiceId voice) { Target().StopVoice(voice); }

void BackgroundMixer::Update(float seconds) {
  // Leaves before Target, which would wait.
  if (!heard_ && !decided_.load(std::memory_order_acquire)) return;
  Target().Update(seconds);
}

}  // namespace engine

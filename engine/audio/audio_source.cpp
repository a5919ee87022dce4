/*
 * Turns play, stop and volume calls into backend voices and keeps its own clock for when they end.
 * Play owns one voice and PlayOneShot adds any number beside it. The backend is not asked whether
 * a voice is over: Update counts unscaled seconds against the clip's duration. Disabling and
 * destroying both go through Stop.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioBackend& backend = AudioBackend::Current();
  if (voice_ != kNoVoice) backend.SetVoiceVolume(voice_, volume_);
  for (const OneShot& oneShot : oneShots_) backend.SetVoiceVolume(oneShot.voice, volume_);
}

void AudioSource::Play() {
  if (!clip) {
    Log::Warning(Who() + " has no clip to play");
    return;
  }
  AudioBackend& backend = AudioBackend::Current();
  if (voice_ != kNoVoice) backend.StopVoice(voice_);
  voice_ = backend.PlayVoice(clip, volume_, loop);
  // If the backend refused the clip, playing_ stays null along with voice_, so Update and Time
  // treat the source as idle.
  playing_ = voice_ != kNoVoice ? clip : nullptr;
  // Kept apart from loop, which may be changed while the voice runs without altering how that
  // voice is timed.
  looping_ = loop;
  time_ = 0.0;
}

// Forgets every id it stops, so a second call, as when OnDestroy follows OnDisable, makes no
// further backend calls.
void AudioSource::Stop() {
  AudioBackend& backend = AudioBackend::Current();
  if (voice_ != kNoVoice) backend.StopVoice(voice_);
  for (const OneShot& oneShot : oneShots_) backend.StopVoice(oneShot.voice);
  voice_ = kNoVoice;
  playing_.reset();
  time_ = 0.0;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot) {
  if (!oneShot) {
    Log::Warning(Who() + ": PlayOneShot was given no clip");
    return;
  }
  const VoiceId voice = AudioBackend::Current().PlayVoice(oneShot, volume_, false);
  if (voice != kNoVoice) oneShots_.push_back(OneShot{voice, oneShot->Duration()});
}

float AudioSource::Time() const {
  if (!playing_) return 0.0f;
  // Five seconds into a 2 second loop gives 1.
  return static_cast<float>(looping_ ? std::fmod(time_, playing_->Duration()) : time_);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Update() {
  const double seconds = GetWorld().GetTime().unscaledDeltaTime;
  if (playing_) {
    time_ += seconds;
    // The voice has ended by itself: forget it, so IsPlaying turns false.
    if (!looping_ && time_ >= playing_->Duration()) {
      voice_ = kNoVoice;
      playing_.reset();
      time_ = 0.0;
    }
  }
  for (OneShot& oneShot : oneShots_) oneShot.secondsLeft -= seconds;
  // Dropped one-shots no longer receive volume or stop calls; their voices have run their length.
  std::erase_if(oneShots_, [](const OneShot& oneShot) { return oneShot.secondsLeft <= 0.0; });
}

std::string AudioSource::Who() const { return "AudioSource on node '" + GetNode().Name() + "'"; }

}  // namespace engine

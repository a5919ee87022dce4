/*
 * Simulates playback with a list of voices in starting order, whose clocks Update moves on. A
 * voice stops playing through StopVoice or, unless it loops, by reaching its duration, and then
 * stays listed as a record. Volume and stop calls go through FindPlaying, so the id of an ended
 * voice changes nothing. PlayVoice and StopVoice trim old records as they go.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"

namespace engine {

VoiceId NullAudioBackend::PlayVoice(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip) return kNoVoice;
  Voice voice;
  voice.id = nextId_++;
  voice.clip = clip->Name();
  voice.duration = clip->Duration();
  voice.startVolume = volume;
  voice.volume = volume;
  voice.loop = loop;
  voices_.push_back(voice);
  ForgetOldest();
  // The local copy still holds the id, whatever ForgetOldest did to the list.
  return voice.id;
}

void NullAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
  if (Voice* playing = FindPlaying(voice)) playing->volume = volume;
}

void NullAudioBackend::StopVoice(VoiceId voice) {
  Voice* playing = FindPlaying(voice);
  // A voice that already ended is not added to stops_, which therefore lists only stops that cut a
  // voice short.
  if (!playing) return;
  playing->playing = false;
  playing->stopped = true;
  stops_.push_back(voice);
  ForgetOldest();
}

// Forgets in batches, once twice as many are recorded as are kept.
void NullAudioBackend::ForgetOldest() {
  // The 513th stop trims the list to the latest 256, so the erase runs once in many stops instead
  // of on each one.
  if (stops_.size() > 2 * kKeptFinished) stops_.erase(stops_.begin(), stops_.end() - kKeptFinished);
  const auto finished = static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& voice) { return !voice.playing; }));
  if (finished <= 2 * kKeptFinished) return;
  // With 513 finished voices, 257 are forgotten, the earliest started first; playing voices are
  // passed over. The counter is captured by reference so that copies of the predicate share it.
  std::size_t forget = finished - kKeptFinished;
  std::erase_if(voices_, [&forget](const Voice& voice) {
    if (voice.playing || forget == 0) return false;
    --forget;
    return true;
  });
}

void NullAudioBackend::Update(float seconds) {
  for (Voice& voice : voices_) {
    if (!voice.playing) continue;
    voice.seconds += seconds;
    if (!voice.loop && voice.seconds >= voice.duration) voice.playing = false;
  }
}

std::vector<NullAudioBackend::Voice> NullAudioBackend::Playing() const {
  std::vector<Voice> playing;
  for (const Voice& voice : voices_) {
    if (voice.playing) playing.push_back(voice);
  }
  return playing;
}

// The pointer leads into voices_, so a later PlayVoice, StopVoice or Clear may invalidate it.
const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
  for (const Voice& entry : voices_) {
    if (entry.id == voice) return &entry;
  }
  return nullptr;
}

NullAudioBackend::Voice* NullAudioBackend::FindPlaying(VoiceId voice) {
  for (Voice& entry : voices_) {
    if (entry.id == voice) return entry.playing ? &entry : nullptr;
  }
  return nullptr;
}

void NullAudioBackend::Clear() {
  voices_.clear();
  stops_.clear();
}

}  // namespace engine

/*
 * Plays clips on SDL2_mixer channels and runs the finished mix through a limiter. Open loads the
 * function table, starts SDL's audio, opens the device and then hooks in the limiter, and the
 * destructor undoes this in reverse. PlayVoice converts a clip on first use, caches it by address
 * and gives the chosen channel a fresh voice id. The other voice calls find the channel again
 * through that id, so an id whose sound has ended simply matches nothing.
 */
#include "engine/audio_sdl/sdl_mixer_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio_sdl/mixer_library.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// A voice's channel volume, with the mix's headroom taken off.
// The mixer's functions; loaded before any backend is opened.
const MixerLibrary& Mixer() {
  std::string error;
  // Dereferences without a check, so it may be called only after LoadMixerLibrary has succeeded;
  // Open makes sure of that first.
  return *LoadMixerLibrary(error);
}

int MixerVolume(float volume) {
  // Adding a half makes the cast round to the nearest step: 63.6 becomes 64.1 and then 64. A
  // volume outside 0 to 1 counts as the nearer end.
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * Limiter::kHeadroom * MIX_MAX_VOLUME + 0.5f);
}

std::unique_ptr<SdlMixerBackend> RunSilent(const std::string& reason, std::string& warning) {
  warning = "no audio device: running silent (" + reason + ")";
  return nullptr;
}

// The clip's samples in the device's format; empty when SDL cannot convert them.
std::vector<std::uint8_t> ConvertToDevice(const AudioClip& clip, std::string& error) {
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  Mixer().QuerySpec(&rate, &format, &channels);
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.Channels()), clip.SampleRate(), format,
                        static_cast<Uint8>(channels), rate) < 0) {
    error = SDL_GetError();
    return {};
  }
  const std::size_t bytes = clip.Samples().size() * sizeof(std::int16_t);
  // SDL converts in place, so the buffer must have room for the largest intermediate result: 1000
  // bytes with a len_mult of 4 need 4000.
  std::vector<std::uint8_t> buffer(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(buffer.data(), clip.Samples().data(), bytes);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    error = SDL_GetError();
    return {};
  }
  // len_cvt is set only by a conversion; without one the original length stands.
  buffer.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  return buffer;
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::TryOpen() {
  std::string warning;
  std::unique_ptr<SdlMixerBackend> backend = Open(warning, OnFailure::StopAudio);
  if (!warning.empty()) Log::Warning(warning);
  return backend;
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& warning, OnFailure onFailure) {
  std::string loadError;
  if (!LoadMixerLibrary(loadError)) return RunSilent(loadError, warning);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return RunSilent(SDL_GetError(), warning);
  if (Mixer().OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    // Copied first, because stopping the audio may replace SDL's error text.
    const std::string reason = Mix_GetError();
    if (onFailure == OnFailure::StopAudio) StopAudio();
    return RunSilent(reason, warning);
  }
  Mixer().AllocateChannels(kChannels);
  // The constructor is private, which rules out make_unique.
  std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  // The device may run at another rate or channel count than asked for, so the limiter is set up
  // from what was really opened. That must be done before the hook is set, as the audio thread may
  // call it at once.
  Mixer().QuerySpec(&rate, &format, &channels);
  if (format == AUDIO_S16SYS && channels > 0) {
    backend->limiter_ = Limiter(rate);
    backend->deviceChannels_ = channels;
    Mixer().SetPostMix(&SdlMixerBackend::LimitMix, backend.get());
  } else {
    warning = "audio device format is not 16-bit: the mix runs without its limiter";
  }
  return backend;
}

void SdlMixerBackend::StopAudio() {
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::LimitMix(void* backend, std::uint8_t* stream, int bytes) {
  auto& self = *static_cast<SdlMixerBackend*>(backend);
  // A frame is one sample for each channel: in stereo 4 bytes, so 4096 bytes are 1024 frames.
  const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(self.deviceChannels_);
  self.limiter_.Process(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / frameBytes,
                        self.deviceChannels_);
}

SdlMixerBackend::~SdlMixerBackend() {
  // The order matters: the hook goes first so the audio thread no longer reaches the limiter, then
  // the channels stop so none still reads a chunk about to be freed, and the device closes after
  // that.
  Mixer().SetPostMix(nullptr, nullptr);
  Mixer().HaltChannel(-1);
  // The samples belong to the entries, so freeing a chunk frees only its header.
  for (auto& [clip, entry] : chunks_) Mixer().FreeChunk(entry.chunk);
  Mixer().CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  auto found = chunks_.find(clip.get());
  if (found != chunks_.end()) return found->second.chunk;
  std::string error;
  Chunk entry{clip, ConvertToDevice(*clip, error), nullptr};
  // Failures are not cached, so such a clip is tried, and logged, again each time it is played.
  if (entry.samples.empty()) {
    Log::Error("sound '" + clip->Name() + "' cannot be played: " + (error.empty() ? "it has no samples" : error));
    return nullptr;
  }
  // The mixer does not copy these bytes; the entry must keep them, unchanged, for as long as the
  // chunk exists.
  entry.chunk = Mixer().QuickLoad_RAW(entry.samples.data(), static_cast<Uint32>(entry.samples.size()));
  if (!entry.chunk) {
    Log::Error("sound '" + clip->Name() + "' cannot be played: " + Mix_GetError());
    return nullptr;
  }
  // Moving the entry moves the vector's buffer, not the bytes the chunk points at.
  return chunks_.emplace(clip.get(), std::move(entry)).first->second.chunk;
}

VoiceId SdlMixerBackend::PlayVoice(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip) return kNoVoice;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return kNoVoice;
  // The volume is set before the channel starts, so its first samples have it.
  const int channel = Mixer().GroupAvailable(-1);
  // With every channel busy the new sound is dropped, and no playing voice is cut off.
  if (channel < 0 || channel >= kChannels) return kNoVoice;
  Mixer().Volume(channel, MixerVolume(volume));
  if (Mixer().PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return kNoVoice;
  const VoiceId voice = nextVoice_++;
  // Overwrites the id of the voice that last used this channel, so an old id cannot reach the new
  // sound.
  channelVoices_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
  if (voice == kNoVoice) return -1;
  for (int channel = 0; channel < kChannels; ++channel) {
    // The channel may have run out since the last Update, so the id alone does not prove that the
    // voice still sounds.
    if (channelVoices_[static_cast<std::size_t>(channel)] == voice) return Mixer().Playing(channel) ? channel : -1;
  }
  return -1;
}

void SdlMixerBackend::SetVoiceVolume(VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mixer().Volume(channel, MixerVolume(volume));
}

void SdlMixerBackend::StopVoice(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mixer().HaltChannel(channel);
  channelVoices_[static_cast<std::size_t>(channel)] = kNoVoice;
}

void SdlMixerBackend::Update(float /*seconds*/) {
  for (int channel = 0; channel < kChannels; ++channel) {
    if (!Mixer().Playing(channel)) channelVoices_[static_cast<std::size_t>(channel)] = kNoVoice;
  }
}

int SdlMixerBackend::PlayingCount() const {
  int playing = 0;
  for (int channel = 0; channel < kChannels; ++channel) {
    playing += channelVoices_[static_cast<std::size_t>(channel)] != kNoVoice && Mixer().Playing(channel);
  }
  return playing;
}

}  // namespace engine

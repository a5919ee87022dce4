// SDL2_mixer's functions, called through a table. On the desktop the
// library is opened the first time an audio device is wanted, so a run that
// never opens one (headless) never loads it nor the forty-odd libraries it
// brings along (decoders, a synthesizer and theirs), which would otherwise
// be most of the cost of starting the process. A page links it in.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_SetPostMix) SetPostMix = nullptr;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
};

// The library's functions, loaded on the first call (from any thread); null
// when it cannot be loaded, with `error` saying why.
const MixerLibrary* LoadMixerLibrary(std::string& error);

}  // namespace engine

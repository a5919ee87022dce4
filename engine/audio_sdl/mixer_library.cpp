/*
 * Fills the table of SDL2_mixer functions once per process and remembers whether that worked. In a
 * browser build the entries are the linked functions; elsewhere each is looked up by name in the
 * shared library. One missing function makes the whole load fail, so whoever gets a table can call
 * any entry without checking it.
 */
#include "engine/audio_sdl/mixer_library.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace engine {
namespace {

struct Loaded {
  MixerLibrary library;
  std::string error;  // empty when every function was found
};

#ifdef __EMSCRIPTEN__

Loaded Load() {
  Loaded loaded;
  MixerLibrary& mix = loaded.library;
  mix.OpenAudio = &Mix_OpenAudio;
  mix.CloseAudio = &Mix_CloseAudio;
  mix.QuerySpec = &Mix_QuerySpec;
  mix.AllocateChannels = &Mix_AllocateChannels;
  mix.SetPostMix = &Mix_SetPostMix;
  mix.QuickLoad_RAW = &Mix_QuickLoad_RAW;
  mix.FreeChunk = &Mix_FreeChunk;
  mix.GroupAvailable = &Mix_GroupAvailable;
  mix.Volume = &Mix_Volume;
  mix.PlayChannel = &Mix_PlayChannel;
  mix.HaltChannel = &Mix_HaltChannel;
  mix.Playing = &Mix_Playing;
  return loaded;
}

#else

constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

template <typename Function>
void Bind(void* handle, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(::dlsym(handle, name));
  // Only the first missing name is kept; the later lookups still run but leave the message as it
  // is.
  if (!function && error.empty()) error = std::string(kLibraryName) + " has no " + name;
}

Loaded Load() {
  Loaded loaded;
  // Kept open for the whole run: the mixer's audio thread runs its code.
  void* handle = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // The reason is fetched once, because dlerror clears it when read, and it may be null.
    const char* reason = ::dlerror();
    loaded.error = "cannot load " + std::string(kLibraryName) + (reason ? std::string(": ") + reason : "");
    return loaded;
  }
  MixerLibrary& mix = loaded.library;
  std::string& error = loaded.error;
  Bind(handle, "Mix_OpenAudio", mix.OpenAudio, error);
  Bind(handle, "Mix_CloseAudio", mix.CloseAudio, error);
  Bind(handle, "Mix_QuerySpec", mix.QuerySpec, error);
  Bind(handle, "Mix_AllocateChannels", mix.AllocateChannels, error);
  Bind(handle, "Mix_SetPostMix", mix.SetPostMix, error);
  Bind(handle, "Mix_QuickLoad_RAW", mix.QuickLoad_RAW, error);
  Bind(handle, "Mix_FreeChunk", mix.FreeChunk, error);
  Bind(handle, "Mix_GroupAvailable", mix.GroupAvailable, error);
  Bind(handle, "Mix_Volume", mix.Volume, error);
  Bind(handle, "Mix_PlayChannel", mix.PlayChannel, error);
  Bind(handle, "Mix_HaltChannel", mix.HaltChannel, error);
  Bind(handle, "Mix_Playing", mix.Playing, error);
  return loaded;
}

#endif

}  // namespace

const MixerLibrary* LoadMixerLibrary(std::string& error) {
  // The language runs this initialiser once even when several threads arrive together. A failure
  // is kept as well: later calls return null with the same error and do not try again.
  static const Loaded loaded = Load();
  error = loaded.error;
  return loaded.error.empty() ? &loaded.library : nullptr;
}

}  // namespace engine

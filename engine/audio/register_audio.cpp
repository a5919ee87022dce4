/*
 * Connects audio to content loading: registers the source component under its authored name, and a
 * loader that turns a resource path into a shared clip.
 */
#include "engine/audio/register_audio.h"

#include <memory>
#include <string>

#include "engine/assets/content.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/wav_reader.h"

namespace engine {

namespace {

// Resolves "Sounds/hit" with the .wav extension and throws ContentError if nothing is found. The
// clip is returned as a pointer to void, but the shared_ptr still destroys it as an AudioClip.
std::shared_ptr<const void> LoadClip(ContentLibrary& library, std::string_view resourcePath, WavSamples samples) {
  const std::string path(resourcePath);
  const std::optional<std::string> file = library.Resolve(path, ".wav");
  if (!file) throw ContentError(path + ".wav: no such sound clip in the content folders");
  return std::make_shared<const AudioClip>(LoadWavFile(*file, samples));
}

}  // namespace

void RegisterAudioComponents(ComponentRegistry& registry) { registry.Register<AudioSource>("AudioSource"); }

void RegisterAudioAssetKinds(ContentLibrary& library, WavSamples samples) {
  // The samples mode is captured by value because the loader outlives this call; it applies to
  // every clip loaded through this library.
  library.RegisterAssetKind(AssetKind<AudioClip>::kind, [samples](ContentLibrary& content, std::string_view path) {
    return LoadClip(content, path, samples);
  });
}

}  // namespace engine

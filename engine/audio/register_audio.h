// Registers the audio module with content loading: its component types by
// name, and the "clip" asset kind (WAV files).
#pragma once

#include "engine/audio/wav_reader.h"

namespace engine {

class ComponentRegistry;
class ContentLibrary;

void RegisterAudioComponents(ComponentRegistry& registry);
// "Sounds/hit" loads Sounds/hit.wav as an AudioClip named "hit", keeping
// what `samples` says of it.
void RegisterAudioAssetKinds(ContentLibrary& library, WavSamples samples = WavSamples::Read);

}  // namespace engine

// Registers the audio module with content loading: its component types by
// name, and the "clip" asset kind (WAV files).
#pragma once

namespace engine {

class ComponentRegistry;
class ContentLibrary;

void RegisterAudioComponents(ComponentRegistry& registry);
// "Sounds/hit" loads Sounds/hit.wav as an AudioClip named "hit".
void RegisterAudioAssetKinds(ContentLibrary& library);

}  // namespace engine

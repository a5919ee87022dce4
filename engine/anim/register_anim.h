// Registers the animation module with content loading: its component types
// by name, and the "animator" asset kind (controller JSON files).
#pragma once

namespace engine {

class ComponentRegistry;
class ContentLibrary;

void RegisterAnimComponents(ComponentRegistry& registry);
// "Animations/Player" loads Animations/Player.json as an AnimatorController.
void RegisterAnimAssetKinds(ContentLibrary& library);

}  // namespace engine

// Registers the animation module with content loading: its component types
// by name, and the "animator" and "pose" asset kinds (controller and pose
// clip JSON files).
#pragma once

namespace engine {

class ComponentRegistry;
class ContentLibrary;

void RegisterAnimComponents(ComponentRegistry& registry);
// "Animations/Player" loads Animations/Player.json as an AnimatorController;
// "Poses/Player" loads Poses/Player.json as a PoseClip.
void RegisterAnimAssetKinds(ContentLibrary& library);

}  // namespace engine

// What a world running the game needs: every component type registered, the
// asset kinds of content, and the engine systems that take part in a frame.
#pragma once

namespace engine {
class ComponentRegistry;
class ContentLibrary;
class World;
}  // namespace engine

namespace game {

// Engine and game component types, by the names content files use.
void RegisterAllComponents(engine::ComponentRegistry& registry);
// Materials, sprites, sound clips, animation controllers.
void RegisterAssetKinds(engine::ContentLibrary& library);
// Tweens, physics and screen capture, with the project settings applied
// (the fixed step, layer names and collisions).
void AddEngineSystems(engine::World& world, engine::ContentLibrary& library);

}  // namespace game

// What a world running the game needs: every component type registered, the
// asset kinds of content, and the engine systems that take part in a frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/content.h"
#include "engine/audio/wav_reader.h"

namespace engine {
class World;
}  // namespace engine

namespace game {

// Engine and game component types, by the names content files use.
void RegisterAllComponents(engine::ComponentRegistry& registry);
// Materials, sprites, sound clips (with what `sounds` says to keep of
// them), animation controllers.
void RegisterAssetKinds(engine::ContentLibrary& library, engine::WavSamples sounds = engine::WavSamples::Read);
// Tweens, physics and screen capture, with the project settings applied
// (the fixed step, layer names and collisions).
void AddEngineSystems(engine::World& world, engine::ContentLibrary& library);

// The game's content over some folders (earlier ones winning): a registry
// with every component type and a library with every asset kind, ready to
// load templates. The runner, the test harness and the benchmarks share it.
// A run that plays no sound reads its clips' lengths alone.
class GameContent {
 public:
  explicit GameContent(std::vector<std::string> roots, engine::WavSamples sounds = engine::WavSamples::Read);
  GameContent(const GameContent&) = delete;
  GameContent& operator=(const GameContent&) = delete;

  engine::ComponentRegistry& Registry() { return registry_; }
  engine::ContentLibrary& Library() { return *library_; }

 private:
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::ContentLibrary> library_;
};

}  // namespace game

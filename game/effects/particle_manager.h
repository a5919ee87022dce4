// Spawns the game's particle effects by index into the effect templates,
// places them, starts them and destroys each one on its own timer.
#pragma once

#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/content.h"
#include "engine/math/math.h"
#include "game/core/base_manager.h"

namespace engine {
class Node;
}

namespace game {

class ParticleManager : public BaseManager<ParticleManager> {
 public:
  static void Describe(engine::ComponentType<ParticleManager>& type);

  // A new effect at a world placement under `parent` (null: the scene root);
  // the scale is applied only when `ist`. Destroyed after `duration` seconds.
  // An index outside the templates creates nothing and returns null.
  engine::Node* CreateParticleSystem(int index, engine::Node* parent, const engine::Vec3& Positon,
                                     const engine::Quat& Rotation, const engine::Vec3& localScale, float duration,
                                     bool ist);
  // The same at a placement local to `parent`.
  engine::Node* CreateLocalParticleSystem(int index, engine::Node* parent, const engine::Vec3& Positon,
                                          const engine::Quat& Rotation, const engine::Vec3& localScale,
                                          float duration, bool ist);
  // Destroys `node` after `duration` seconds, if it still exists then.
  void DeleteParticleSystem(engine::Node* node, int index, float duration);

  // The effect templates by index; each has a particle system on its root.
  std::vector<engine::TemplateRef> particleSystems;

 private:
  engine::Node* Spawn(int index, engine::Node* parent);
  void Finish(engine::Node& effect, int index, const engine::Vec3& localScale, float duration, bool ist);
};

}  // namespace game

// A falling obstacle: it crushes the enemies it strikes (each dies once its
// body comes to rest, 5.5 s after the contact at the latest), breaks "sui"
// objects, and moves to layer 4 when the level fails.
#pragma once

#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ragdoll/ragdoll_rig.h"

namespace engine {
class Node;
}

namespace game {

class EnemyController;

class OBController : public engine::Component {
 public:
  static void Describe(engine::ComponentType<OBController>& type);

  void Start() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerExit(engine::Collider& other) override;

  // On a fail: the obstacle moves to layer 4.
  void DestroyThis();

  // The enemy body nodes already taken in hand.
  std::vector<engine::Ref<engine::Node>> enemys;

 private:
  // The rig above `enemy`, remembered in `put`, and its controller: null
  // when there is no rig or controller, or the enemy is already dead.
  EnemyController* TakeLivingEnemy(engine::Node& enemy);
  void ToKillEnemy(engine::Node& enemy);
  void KillEnemy(engine::Node& enemy);
  bool Holds(const engine::Node& enemy) const;
  void Forget(const engine::Node& enemy);

  engine::Ref<engine::RagdollRig> put;
};

}  // namespace game

/*
 * Follows an entering collider to its enemy: the layer check filters out other bodies,
 * MyKit::getput climbs to the ragdoll rig, and EnemyOfRig finds the controller to electrocute. A
 * missing rig or controller ends the search without effect.
 */
#include "game/projectiles/electricity_behaviour.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "game/characters/enemy_controller.h"
#include "game/characters/enemy_kill.h"
#include "game/core/layer_lookup.h"
#include "game/core/my_kit.h"
#include "game/core/scene_vocabulary.h"

namespace game {

void ElectricityBehaviour::Describe(engine::ComponentType<ElectricityBehaviour>& /*type*/) {}

void ElectricityBehaviour::OnTriggerEnter(engine::Collider& other) {
  engine::Node& node = other.GetNode();
  if (!LayerIsNamed(node.Layer(), layer_names::kEnemy)) return;
  engine::RagdollRig* rig = MyKit::getput(&node);
  if (EnemyController* enemy = rig ? EnemyOfRig(*rig) : nullptr) enemy->BeElectrocuted();
}

}  // namespace game

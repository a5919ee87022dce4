// The registry of the current level's living enemies: the last one's
// removal passes the level; a fail makes the rest laugh.
#pragma once

#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "game/core/base_manager.h"

namespace game {

class EnemyController;

class EnemyManager : public BaseManager<EnemyManager> {
 public:
  static void Describe(engine::ComponentType<EnemyManager>& type);

  // Registers, then follows the start and fail events.
  void Awake() override;

  // Removes the enemy; an empty registry passes the level unless it ended.
  void RemoveEnemy(EnemyController* enemyController);
  // Every registered enemy laughs.
  void GameFail();
  // The registered enemies that still exist.
  int LivingCount() const;

  std::vector<engine::Ref<EnemyController>> enemyControllers;
  // Put on every material slot of a killed enemy's renderers.
  engine::MaterialRef grayMaterial;

 private:
  // A new level: the registry empties.
  void Init();
};

}  // namespace game

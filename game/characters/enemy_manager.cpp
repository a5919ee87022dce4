/*
 * Decides when a level is won by counting enemies. Each one adds itself in its Start and leaves
 * through RemoveEnemy when it dies; GameManager's start event empties the list and its fail event
 * makes those left laugh.
 */
#include "game/characters/enemy_manager.h"

#include <algorithm>

#include "engine/assets/field_codecs.h"
#include "game/characters/enemy_controller.h"
#include "game/core/game_manager.h"

namespace game {

void EnemyManager::Describe(engine::ComponentType<EnemyManager>& type) {
  type.Field("grayMaterial", &EnemyManager::grayMaterial);
}

void EnemyManager::Awake() {
  RegisterInstance();
  enemyControllers.clear();
  if (GameManager* manager = GameManager::Instance()) {
    manager->startAction.Add(this, &EnemyManager::Init);
    manager->failAction.Add(this, &EnemyManager::GameFail);
  }
}

void EnemyManager::Init() { enemyControllers.clear(); }

void EnemyManager::RemoveEnemy(EnemyController* enemyController) {
  auto it = std::find_if(enemyControllers.begin(), enemyControllers.end(),
                         [enemyController](const auto& ref) { return ref.Get() == enemyController; });
  if (it != enemyControllers.end()) enemyControllers.erase(it);
  GameManager* manager = GameManager::Instance();
  // isEnd keeps a kill made after the level has ended, such as after a fail, from passing it.
  if (enemyControllers.empty() && manager && !manager->isEnd) manager->GamePass();
}

void EnemyManager::GameFail() {
  // Walks a copy, so a change to the registry during the calls cannot invalidate the loop.
  const auto enemies = enemyControllers;
  for (const auto& enemy : enemies) {
    if (enemy) enemy->PlayLaugh();
  }
}

int EnemyManager::LivingCount() const {
  return static_cast<int>(std::count_if(enemyControllers.begin(), enemyControllers.end(),
                                        [](const auto& ref) { return static_cast<bool>(ref); }));
}

}  // namespace game

/*
 * Sets the flag before raising the matching event, so handlers already see the new state, and
 * drops a fail after an end.
 */
#include "game/core/game_manager.h"

#include "engine/assets/field_codecs.h"

namespace game {

void GameManager::Describe(engine::ComponentType<GameManager>& /*type*/) {}

void GameManager::GameStart() {
  isEnd = false;
  startAction.Invoke();
}

void GameManager::GamePass() {
  isEnd = true;
  passAction.Invoke();
}

void GameManager::GameFail() {
  if (isEnd) return;
  isEnd = true;
  failAction.Invoke();
}

}  // namespace game

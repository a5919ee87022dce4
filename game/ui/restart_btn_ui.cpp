/*
 * Hooks a handler to the button on the same node in Start; a click then checks the game manager,
 * marks the throw manager as ended and asks the level manager to restart.
 */
#include "game/ui/restart_btn_ui.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "game/aiming/sickle_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"

namespace game {

void RestartBtnUI::Start() {
  auto* button = GetNode().GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error("RestartBtnUI on \"" + GetNode().Name() + "\": the node has no Button");
    return;
  }
  button->onClick.Add(this, &RestartBtnUI::OnClick);
}

void RestartBtnUI::OnClick() {
  const GameManager* manager = GameManager::Instance();
  if (!manager || manager->isEnd) return;
  // Set before RestartLevel, so the restart begins with the flag already raised.
  if (SickleManager* throws = SickleManager::Instance()) throws->isend = true;
  if (LevelManager* levels = LevelManager::Instance()) levels->RestartLevel();
}

}  // namespace game

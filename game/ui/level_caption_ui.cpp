/*
 * Rewrites the node's Text from Levelnum whenever GameManager's startAction fires. Awake
 * subscribes, so the GameManager must exist by then for the label to follow; a node without a Text
 * is never subscribed.
 */
#include "game/ui/level_caption_ui.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/ui/panel_fit.h"

namespace game {

void LevelCaptionUI::Awake() {
  if (!GetNode().GetComponent<engine::Text>()) {
    engine::Log::Error("LevelCaptionUI on \"" + GetNode().Name() + "\": the node has no Text");
    return;
  }
  if (GameManager* manager = GameManager::Instance()) manager->startAction.Add(this, &LevelCaptionUI::ShowLevel);
}

void LevelCaptionUI::OnDestroy() {
  // Unsubscribes so that startAction does not call a destroyed component.
  if (GameManager* manager = GameManager::Instance()) manager->startAction.Remove(this, &LevelCaptionUI::ShowLevel);
}

void LevelCaptionUI::ShowLevel() {
  const LevelManager* levels = LevelManager::Instance();
  auto* label = GetNode().GetComponent<engine::Text>();
  if (levels && label) label->text = LevelCaption(levels->Levelnum);
}

}  // namespace game

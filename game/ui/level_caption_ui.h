// Keeps a text label on "LEVEL " and the level count: set on every start
// of a level, so the main screen's caption follows the player's progress.
#pragma once

#include "engine/core/component.h"

namespace game {

class LevelCaptionUI : public engine::Component {
 public:
  // Follows the start events.
  void Awake() override;
  void OnDestroy() override;

  // Writes the level manager's count into the text label on this node.
  void ShowLevel();
};

}  // namespace game

#include "game/ui/tap_to_start.h"

#include "engine/core/world.h"
#include "game/ui/main_panel.h"

namespace game {

void TapToStart::Update() {
  if (!GetWorld().Input().pointerPressed) return;
  GetWorld().Destroy(this);
  MainPanel::Panel().GameStart();
}

}  // namespace game

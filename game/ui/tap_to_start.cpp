#include "game/ui/tap_to_start.h"

#include "engine/core/world.h"
#include "engine/ui/ui_input_system.h"
#include "game/ui/main_panel.h"

namespace game {

void TapToStart::Update() {
  const engine::InputState& input = GetWorld().Input();
  if (!input.pointerPressed) return;
  // A press on a button (the settings gear, restart) or the second tap of
  // a button just clicked belongs to the interface: the hint waits on.
  if (engine::PressFollowsClick(GetWorld()) || engine::IsPointerOverButton(GetWorld(), input.pointerPosition)) return;
  GetWorld().Destroy(this);
  MainPanel::Panel().GameStart();
}

}  // namespace game

#include "game/ui/main_panel.h"

#include "engine/assets/field_codecs.h"
#include "game/aiming/weapon_control.h"

namespace game {

void MainPanel::Describe(engine::ComponentType<MainPanel>& type) {
  type.Field("addToUIManager", &MainPanel::addToUIManager).Field("weaponControl", &MainPanel::weaponControl);
}

}  // namespace game

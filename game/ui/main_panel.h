// The main screen: the panel shown while a level is played. It holds the
// weapon-queue icons.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "game/ui/panel_framework/panel_shortcuts.h"
#include "game/ui/panel_framework/ui_panel.h"

namespace game {

class weaponControl;

class MainPanelComponents : public UIPanel, public IUIPanelComponents {};

class MainPanel : public MainPanelComponents, public PanelShortcuts<MainPanel> {
 public:
  static void Describe(engine::ComponentType<MainPanel>& type);

  // The weapon-queue icons; set up by each level's controller.
  engine::Ref<::game::weaponControl> weaponControl;
};

}  // namespace game

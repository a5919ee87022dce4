// The fail panel, shown 3 s after a fail; its button restarts the level.
#pragma once

#include "game/ui/panel_framework/panel_shortcuts.h"
#include "game/ui/panel_framework/ui_panel.h"

namespace game {

class FailComponents : public UIPanel, public IUIPanelComponents {};

class Fail : public FailComponents, public PanelShortcuts<Fail> {
 public:
  static void Describe(engine::ComponentType<Fail>& type);

  // Hides itself at load, so that it is hidden until a fail shows it.
  void Awake() override;
};

}  // namespace game

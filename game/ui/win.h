// The win panel, shown 3 s after a pass; its button goes on to the next
// level.
#pragma once

#include "game/ui/panel_framework/panel_shortcuts.h"
#include "game/ui/panel_framework/ui_panel.h"

namespace game {

class WinComponents : public UIPanel, public IUIPanelComponents {};

class Win : public WinComponents, public PanelShortcuts<Win> {
 public:
  static void Describe(engine::ComponentType<Win>& type);

  // Hides itself at load, so that it is hidden until a pass shows it.
  void Awake() override;
};

}  // namespace game

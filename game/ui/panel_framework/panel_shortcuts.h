// The three static shortcuts every panel class has:
//   class Win : public WinComponents, public PanelShortcuts<Win> { ... };
//   Win::Panel().leveltext ...; Win::ShowPanel({}); Win::HidePanel({});
#pragma once

#include "game/ui/panel_framework/ui_manager.h"
#include "game/ui/panel_framework/ui_panel.h"

namespace game {

template <typename T>
class PanelShortcuts {
 public:
  static T& Panel() { return UIManager::GetPanel<T>(); }
  static UIPanel& ShowPanel(const PanelArgs& args) { return Panel().Show(args); }
  static UIPanel& HidePanel(const PanelArg& arg) { return Panel().Hide(arg); }
};

}  // namespace game

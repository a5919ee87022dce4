// The settings fold-out: a main button that folds out a vibration button
// and a music button below it with a scale, move and spin animation. The
// vibration button switches vibration and shows an off mark while it is
// off.
//
// Nodes: the panel's own node carries the main button; child 0 the
// vibration button, whose child 0 is the off mark; child 1 the music
// button; a direct child "vib" carries a button and an image.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ui/panel_framework/panel_shortcuts.h"
#include "game/ui/panel_framework/ui_panel.h"

namespace engine {
class TweenSystem;
}

namespace game {

class settingComponents : public UIPanel, public IUIPanelComponents {
 public:
  // The panel's creation step, then vibBtn, then BindButtonEvent.
  void Awake() override;

 protected:
  engine::Image* vibImg() { return ResolveControl(_vibImg, "vib"); }

  engine::Ref<engine::Button> vibBtn;

 private:
  engine::Ref<engine::Image> _vibImg;
};

class setting : public settingComponents, public PanelShortcuts<setting> {
 public:
  static void Describe(engine::ComponentType<setting>& type);

  // The components' creation step; then the fold-out starts closed (both
  // small buttons at scale 0) and the off mark follows the vibration state.
  void Awake() override;

  // Opens the fold-out from wherever it stands.
  void showsetting();
  // Closes it; both small buttons are disabled at once.
  void hidesetting();

  // True while the fold-out is open (or opening).
  bool iszk = false;

 protected:
  void BindButtonEvent() override {}

 private:
  void OnMainClick();
  void OnVibrationClick();
  void ShowOffMark();
  // Local scale x of the vibration button's node: 0 closed, 1 open.
  float Openness() const;
  // Stops the fold under way, so the next starts from where it left the buttons.
  engine::TweenSystem& StopFold();

  engine::Ref<engine::Button> button;
  engine::Ref<engine::Button> vb;
  engine::Ref<engine::Button> mb;
  // Mirrors the vibration switch; the off mark shows while it is false.
  bool isv = true;
};

}  // namespace game

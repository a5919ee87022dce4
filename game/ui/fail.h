// The fail panel, shown 3 s after a fail: the level number, and a button
// that restarts the level.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/panel_entrance.h"
#include "game/ui/panel_framework/panel_shortcuts.h"
#include "game/ui/panel_framework/ui_panel.h"

namespace game {

// The fail panel's controls by node path. "Btn" below the panel's child 1
// holds its button.
class FailComponents : public UIPanel, public IUIPanelComponents {
 public:
  // The panel's creation step, then BtnBtn, then BindButtonEvent.
  void Awake() override;

 protected:
  engine::Image* YFImg() { return ResolveControl(_yFImg, "YF"); }
  engine::Image* CryImg() { return ResolveControl(_cryImg, "Cry"); }
  engine::Image* BtnImg() { return ResolveControl(_btnImg, "Btn"); }
  engine::Text* RETRYText() { return ResolveControl(_rETRYText, "Btn/RETRY"); }

  engine::Ref<engine::Button> BtnBtn;

 private:
  engine::Ref<engine::Image> _yFImg;
  engine::Ref<engine::Image> _cryImg;
  engine::Ref<engine::Image> _btnImg;
  engine::Ref<engine::Text> _rETRYText;
};

class Fail : public FailComponents, public PanelShortcuts<Fail> {
 public:
  static void Describe(engine::ComponentType<Fail>& type);

  // The components' creation step, then hides itself so that it stays
  // hidden until a fail shows it.
  void Awake() override;

  // "LEVEL " and the level number; set in the scene.
  engine::Ref<engine::Text> leveltext;

 protected:
  // Fits the content to the screen, shows the level number and comes in
  // with a pop and the fail sting.
  void LShow() override;
  void BindButtonEvent() override;

 private:
  void OnBtnBtnClick();

  PanelEntrance entrance_;
};

}  // namespace game

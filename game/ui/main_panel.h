// The main screen: the panel shown while a level is played. It holds the
// weapon-queue icons, a marker for a tapped point and, at levels 1 and 11,
// a tap-to-start hint whose dismissing press also begins the aim.
#pragma once

#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/panel_framework/panel_shortcuts.h"
#include "game/ui/panel_framework/ui_panel.h"

namespace game {

class weaponControl;

// The main screen's controls by node path; it has no buttons.
class MainPanelComponents : public UIPanel, public IUIPanelComponents {
 public:
  // The panel's creation step, then BindButtonEvent.
  void Awake() override;

 protected:
  engine::Image* LevelImg() { return ResolveControl(_levelImg, "Level"); }
  engine::Text* TextText() { return ResolveControl(_textText, "Level/Text"); }
  engine::Image* CoinImg() { return ResolveControl(_coinImg, "Coin"); }

 private:
  engine::Ref<engine::Image> _levelImg;
  engine::Ref<engine::Text> _textText;
  engine::Ref<engine::Image> _coinImg;
};

class MainPanel : public MainPanelComponents, public PanelShortcuts<MainPanel> {
 public:
  static void Describe(engine::ComponentType<MainPanel>& type);

  // The components' creation step, then Reset on every start event.
  void Awake() override;

  // Sets up the tap-to-start hint for the level that is starting: only at
  // levels 1 and 11.
  void Reset();
  // Dismisses the hint and hands the dismissing press to the throw manager.
  void GameStart();
  // Places tapPos at a screen point (pixels; x and y are used) and shows it.
  void ShowTapPos(const engine::Vec3& pos);
  void HideTapPos();

  // Set in the scene. The level and coin captions show what the scene
  // gives them.
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Text> CoinText;
  engine::Ref<engine::Node> tapPos;
  // The camera the interface is seen through; none for a screen overlay.
  engine::Ref<engine::Camera> UIcamera;
  // The weapon-queue icons; set up by each level's controller.
  engine::Ref<::game::weaponControl> weaponControl;
  // The tap-to-start hint, hidden as loaded; its hand, caption, one picture
  // and one path parent per hint (index 0 for level 1, 1 for level 11).
  engine::Ref<engine::Node> TTS;
  engine::Ref<engine::Node> TTSHand;
  engine::Ref<engine::Text> TTSText;
  std::vector<engine::Ref<engine::Node>> TTSImg;
  std::vector<engine::Ref<engine::Node>> TTSPaths;

 private:
  struct Hint;
  void ShowHint(const Hint& hint);
  void MoveHand(const Hint& hint);
};

}  // namespace game

// The win panel, shown 3 s after a pass: the level number, one to three
// stars by the throws left and, during the first twenty levels, a bar of
// progress towards the next weapon. Its buttons go on to the next level.
//
// It comes in with a pop and the win sting; its stars light one by one,
// each with a ding a step higher than the last; then the reward (coins a
// star) flies from the stars to the coin counter, which counts up as each
// coin lands. The reward is stored as the panel shows.
#pragma once

#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/ui/panel_framework/panel_shortcuts.h"
#include "game/ui/panel_entrance.h"
#include "game/ui/panel_framework/ui_panel.h"

namespace game {

class CoinTweenPanel;
class CoinWallet;

// The win panel's controls by node path. "Btn" below the panel's child 1
// holds its button.
class WinComponents : public UIPanel, public IUIPanelComponents {
 public:
  // The panel's creation step, then BtnBtn, then BindButtonEvent.
  void Awake() override;

 protected:
  engine::Image* LCImg() { return ResolveControl(_lCImg, "LC"); }
  engine::Image* SmileImg() { return ResolveControl(_smileImg, "Smile"); }
  engine::Image* CoinImg() { return ResolveControl(_coinImg, "Coin"); }
  engine::Text* CoinNumText() { return ResolveControl(_coinNumText, "Coin/CoinNum"); }
  engine::Image* BtnImg() { return ResolveControl(_btnImg, "Btn"); }
  engine::Text* NEXTText() { return ResolveControl(_nEXTText, "Btn/NEXT"); }

  engine::Ref<engine::Button> BtnBtn;

 private:
  engine::Ref<engine::Image> _lCImg;
  engine::Ref<engine::Image> _smileImg;
  engine::Ref<engine::Image> _coinImg;
  engine::Ref<engine::Text> _coinNumText;
  engine::Ref<engine::Image> _btnImg;
  engine::Ref<engine::Text> _nEXTText;
};

class Win : public WinComponents, public PanelShortcuts<Win> {
 public:
  static void Describe(engine::ComponentType<Win>& type);

  // The components' creation step, then button2's click, then hides itself
  // so that it stays hidden until a pass shows it.
  void Awake() override;

  // Set in the scene.
  engine::Ref<engine::Button> button2;
  // Parent of the star slots; child 0 of each slot is the lit star.
  engine::Ref<engine::Node> stars;
  engine::Ref<engine::Text> leveltext;
  // The weapon-unlock progress group (bar and percentage).
  engine::Ref<engine::Node> poison;
  // Shown instead of the progress group after level 20.
  engine::Ref<engine::Node> face;
  // The bar's filled image; the image on its parent node is the empty bar.
  engine::Ref<engine::Image> poison_Color;
  engine::Ref<engine::Text> GetText;
  engine::Ref<engine::Text> Title;
  // The bar's percentage.
  engine::Ref<engine::Text> fenshu;
  // Empty and fill pictures of the bar: index 0 for levels 1-10, 1 for 11-20.
  std::vector<engine::SpriteRef> tu_1;
  std::vector<engine::SpriteRef> tu_2;
  // The coin fly effect and the player's coins, set in the scene.
  engine::Ref<CoinTweenPanel> coinPanel;
  engine::Ref<CoinWallet> coinWallet;
  // The reward of one lit star.
  int coinsPerStar = 10;

  // Seconds from the showing to the first star, between stars, and from
  // the last star to the coins' flight; the flight's length.
  static constexpr float kFirstStarSeconds = 0.45f;
  static constexpr float kStarSeconds = 0.35f;
  static constexpr float kCoinsAfterStarsSeconds = 0.3f;
  static constexpr float kCoinFlightSeconds = 0.9f;

 protected:
  // Fills the panel for the level just passed and starts its entrance.
  void LShow() override;
  // Hidden before its coins flew, the counters show the whole total.
  void LHide() override;
  void BindButtonEvent() override;

 private:
  void OnBtnBtnClick();
  void ShowBarPictures(int level);
  // Unlights every star and returns how many the throws left earn.
  int CountStars();
  void ShowProgress(int level);
  // Lights the stars one by one, then flies the reward to the counter.
  void PlayRewards(int stars);
  void LightStar(int index);
  void FlyCoins(int coins);

  PanelEntrance entrance_;
  bool coinsPending_ = false;  // awarded, not yet flying
};

}  // namespace game

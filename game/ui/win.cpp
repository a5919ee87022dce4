/*
 * Fills and animates the panel shown after a pass. LShow runs the steps in order: captions and bar
 * pictures, then CountStars, then the bar's tween, the entrance and PlayRewards. PlayRewards
 * awards the coins at once and delays only what is seen, through one timed routine per star and
 * one for the coins. coinsPending_ joins these steps to LHide: while it is set, the flight that
 * brings the counter up to date has not begun.
 */
#include "game/ui/win.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/aiming/weapon_control.h"
#include "game/audio/audio_manager.h"
#include "game/core/effect_indices.h"
#include "game/core/ienumerator_kit.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"
#include "game/core/scene_vocabulary.h"
#include "game/ui/coin_fly/coin_tween_panel.h"
#include "game/ui/coin_wallet.h"
#include "game/ui/main_panel.h"
#include "game/ui/panel_fit.h"

namespace game {
namespace {

constexpr int kBarLevels = 20;         // the bar shows during the first twenty levels
constexpr int kLevelsPerStage = 10;    // each stage unlocks a weapon
// One tenth, so that the ten levels of a stage fill the bar; it has to change together with
// kLevelsPerStage.
constexpr float kFillPerLevel = 0.1f;
constexpr float kBarSeconds = 1.0f;
constexpr float kBarDelaySeconds = 0.5f;
constexpr float kStarPopSeconds = 0.3f;
// The coins' control points: a gentle spread below the panel's centre.
constexpr int kCoinSpread = 1;

// Whole percent of a fill 0..1, truncated. The small allowance keeps a fill
// such as 0.3, which float arithmetic may hold as 0.29999998, at 30.
int WholePercent(float fill) { return static_cast<int>(std::floor(fill * 100.0f + 1e-3f)); }

std::string PercentText(int percent) { return std::to_string(percent) + "%"; }

void SetText(engine::Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

void WinComponents::Awake() {
  UIPanel::Awake();
  BtnBtn = RequireButton(GetNode().Child(structure::kPanelButtonHolderChild), "child 1", "Btn");
  // Virtual: in a Win this reaches Win::BindButtonEvent, which needs BtnBtn already set.
  BindButtonEvent();
}

void Win::Describe(engine::ComponentType<Win>& type) {
  type.Field("addToUIManager", &Win::addToUIManager)
      .Field("button2", &Win::button2)
      .Field("stars", &Win::stars)
      .Field("leveltext", &Win::leveltext)
      .Field("poison", &Win::poison)
      .Field("face", &Win::face)
      .Field("poison_Color", &Win::poison_Color)
      .Field("GetText", &Win::GetText)
      .Field("Title", &Win::Title)
      .Field("fenshu", &Win::fenshu)
      .Field("tu_1", &Win::tu_1)
      .Field("tu_2", &Win::tu_2)
      .Field("coinPanel", &Win::coinPanel)
      .Field("coinWallet", &Win::coinWallet)
      .Field("coinsPerStar", &Win::coinsPerStar);
}

void Win::Awake() {
  WinComponents::Awake();
  if (button2) button2->onClick.Add(this, &Win::OnBtnBtnClick);
  entrance_.Capture(GetNode());
  Hide({});
}

void Win::BindButtonEvent() {
  if (BtnBtn) BtnBtn->onClick.Add(this, &Win::OnBtnBtnClick);
}

void Win::OnBtnBtnClick() {
  if (LevelManager* levels = LevelManager::Instance()) levels->NextLevel();
  Hide({});
}

void Win::LShow() {
  WinComponents::LShow();
  if (!FitPanelToScreen(GetNode())) ReportMissing("no child \"scale\" to fit to the screen");
  const LevelManager* levels = LevelManager::Instance();
  const int level = levels ? levels->Levelnum : 1;
  SetText(leveltext.Get(), LevelCaption(level));
  ShowBarPictures(level);
  // Has to run before PlayRewards, since it also unlights the stars which that method lights
  // again.
  const int starCount = CountStars();
  ShowProgress(level);
  // Levels 10 and 20 each end a stage, so only they announce a weapon.
  const bool unlocks = level == kLevelsPerStage || level == kBarLevels;
  SetText(GetText.Get(), unlocks ? "GET" : "NEXT");
  SetText(Title.Get(), unlocks ? "Unlock New Weapons" : "COMPLETED");
  entrance_.Play(GetNode());
  AudioManager::PlaySFX(sounds::kWinSting);
  PlayRewards(starCount);
}

void Win::LHide() {
  WinComponents::LHide();
  // Once the flight has begun, its own callbacks bring the counter up to date, so only a reward
  // still waiting needs ShowTotal here.
  if (!coinsPending_) return;
  coinsPending_ = false;
  if (coinWallet) coinWallet->ShowTotal();
}

void Win::ShowBarPictures(int level) {
  if (level > kBarLevels) return;
  // Level 10 still gives index 0 and level 11 gives 1.
  const std::size_t index = level <= kLevelsPerStage ? 0 : 1;
  if (!poison_Color || index >= tu_1.size() || index >= tu_2.size()) {
    ReportMissing("the bar needs poison_Color and two sprites in each of tu_1 and tu_2");
    return;
  }
  poison_Color->sprite = tu_2[index];
  engine::Node* parent = poison_Color->GetNode().Parent();
  engine::Image* empty = parent ? parent->GetComponent<engine::Image>() : nullptr;
  if (empty) {
    empty->sprite = tu_1[index];
  } else {
    ReportMissing("no Image on the parent of poison_Color");
  }
}

int Win::CountStars() {
  if (!stars) {
    ReportMissing("no stars node");
    return 0;
  }
  for (int i = 0; i < stars->ChildCount(); ++i) {
    if (engine::Node* lit = stars->Child(i)->Child(0)) lit->SetActive(false);
  }
  const LevelManager* levels = LevelManager::Instance();
  const LevelController* controller = levels ? levels->levelController.Get() : nullptr;
  const weaponControl* icons = MainPanel::Panel().weaponControl.Get();
  const int left = icons ? icons->GetWeaponNum() : 0;
  // A pass earns one star whatever is left. The higher threshold is tested first: with star3Num 2
  // and star2Num 1, two throws left give 3 stars, one gives 2 and none gives 1.
  int count = 1;
  if (controller && left >= controller->star3Num) {
    count = 3;
  } else if (controller && left >= controller->star2Num) {
    count = 2;
  }
  // Capped at the slots there are, so that LightStar stays within them.
  return std::min(count, stars->ChildCount());
}

void Win::PlayRewards(int starCount) {
  // A second showing starts its own stars and coins.
  StopAllRoutines();
  // With three stars they light 0.45, 0.80 and 1.15 seconds after the showing.
  for (int i = 0; i < starCount; ++i) {
    StartRoutine(IEnumeratorKit::CreateIEnumerator_Time(kFirstStarSeconds + kStarSeconds * static_cast<float>(i),
                                                        [this, i] { LightStar(i); }));
  }
  const int coins = coinWallet ? coinWallet->Award(starCount * coinsPerStar) : 0;
  if (!coinWallet) ReportMissing("no coinWallet: the reward is not given");
  coinsPending_ = coins > 0;
  if (!coinsPending_) return;
  // Three stars give 0.45 + 0.35 * 2 + 0.3 = 1.45 seconds. The max keeps a count of zero from
  // taking 0.35 off.
  const float flightStart =
      kFirstStarSeconds + kStarSeconds * static_cast<float>(std::max(starCount - 1, 0)) + kCoinsAfterStarsSeconds;
  StartRoutine(IEnumeratorKit::CreateIEnumerator_Time(flightStart, [this, coins] { FlyCoins(coins); }));
}

void Win::LightStar(int index) {
  engine::Node* lit = stars ? stars->Child(index)->Child(0) : nullptr;
  if (!lit) return;
  lit->SetActive(true);
  engine::TweenSystem& tweens = engine::Tweens(GetWorld());
  // A pop left from an earlier showing would fight the new one over the scale.
  tweens.KillTweensOf(lit);
  lit->SetLocalScale(engine::Vec3(0.0f));
  tweens.Scale(*lit, engine::Vec3(1.0f), kStarPopSeconds).SetEase(engine::Ease::OutBack);
  AudioManager::PlaySFX(sounds::kFirstStar + std::min(index, sounds::kStarCount - 1));
}

void Win::FlyCoins(int coins) {
  // Cleared before the checks, because from here on ShowTotal is left to the missing-parts path or
  // to the flight's callback.
  coinsPending_ = false;
  // The callbacks capture this Ref rather than the panel, and test it before each use.
  engine::Ref<CoinWallet> wallet = coinWallet;
  engine::Image* counter = CoinImg();
  auto* from = stars ? stars->GetComponent<engine::RectTransform>() : nullptr;
  if (!coinPanel || !counter || !from) {
    ReportMissing("the coins need coinPanel, a \"Coin\" image and the stars' RectTransform");
    if (wallet) wallet->ShowTotal();
    return;
  }
  coinPanel->onReceivedCoin = [wallet](std::int32_t amount) {
    if (wallet) wallet->Receive(amount);
  };
  coinPanel->ShowCoins(from->WorldPosition(), &counter->GetNode(), coins, kCoinSpread,
                       [wallet] {
                         if (wallet) wallet->ShowTotal();
                       },
                       kCoinFlightSeconds);
}

void Win::ShowProgress(int level) {
  const bool hasBar = level <= kBarLevels;
  if (face) face->SetActive(!hasBar);
  if (poison) poison->SetActive(hasBar);
  if (!hasBar || !poison_Color) return;

  // The bar runs from the fill of the level before to that of this one: level 13 gives k 3, so 0.2
  // to 0.3 and 30%. Levels 10 and 20 give k 0, which would otherwise mean -0.1 to 0, so they take
  // 0.9 to 1 and 100%.
  const int k = level % kLevelsPerStage;
  engine::Image& bar = *poison_Color;
  // A tween still running from an earlier showing would keep writing fillAmount.
  engine::Tweens(GetWorld()).KillTweensOf(&bar);
  const float initial = k == 0 ? 0.9f : static_cast<float>(k - 1) * kFillPerLevel;
  const float end = k == 0 ? 1.0f : static_cast<float>(k) * kFillPerLevel;
  const int finalPercent = k == 0 ? 100 : k * 10;
  bar.fillAmount = initial;
  SetText(fenshu.Get(), PercentText(WholePercent(initial)));

  engine::Ref<engine::Image> image = &bar;
  engine::Ref<engine::Text> percent = fenshu;
  // The label follows the fill while it moves; the last text comes from the whole number worked
  // out above, so it does not depend on how the final fill rounds.
  engine::DOFillAmount(bar, end, kBarSeconds)
      .SetDelay(kBarDelaySeconds)
      .OnUpdate([image, percent] {
        if (image) SetText(percent.Get(), PercentText(WholePercent(image->fillAmount)));
      })
      .OnComplete([percent, finalPercent] { SetText(percent.Get(), PercentText(finalPercent)); });
}

}  // namespace game

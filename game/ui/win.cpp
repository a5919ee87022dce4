#include "game/ui/win.h"

#include <cmath>
#include <string>

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/aiming/weapon_control.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"
#include "game/core/scene_vocabulary.h"
#include "game/ui/main_panel.h"
#include "game/ui/panel_fit.h"

namespace game {
namespace {

constexpr int kBarLevels = 20;         // the bar shows during the first twenty levels
constexpr int kLevelsPerStage = 10;    // each stage unlocks a weapon
constexpr float kFillPerLevel = 0.1f;
constexpr float kBarSeconds = 1.0f;
constexpr float kBarDelaySeconds = 0.5f;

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
      .Field("tu_2", &Win::tu_2);
}

void Win::Awake() {
  WinComponents::Awake();
  if (button2) button2->onClick.Add(this, &Win::OnBtnBtnClick);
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
  ShowStars();
  ShowProgress(level);
  const bool unlocks = level == kLevelsPerStage || level == kBarLevels;
  SetText(GetText.Get(), unlocks ? "GET" : "NEXT");
  SetText(Title.Get(), unlocks ? "Unlock New Weapons" : "COMPLETED");
}

void Win::ShowBarPictures(int level) {
  if (level > kBarLevels) return;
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

void Win::ShowStars() {
  if (!stars) {
    ReportMissing("no stars node");
    return;
  }
  for (int i = 0; i < stars->ChildCount(); ++i) {
    if (engine::Node* lit = stars->Child(i)->Child(0)) lit->SetActive(false);
  }
  const LevelManager* levels = LevelManager::Instance();
  const LevelController* controller = levels ? levels->levelController.Get() : nullptr;
  const weaponControl* icons = MainPanel::Panel().weaponControl.Get();
  const int left = icons ? icons->GetWeaponNum() : 0;
  int count = 1;
  if (controller && left >= controller->star3Num) {
    count = 3;
  } else if (controller && left >= controller->star2Num) {
    count = 2;
  }
  for (int i = 0; i < count && i < stars->ChildCount(); ++i) {
    if (engine::Node* lit = stars->Child(i)->Child(0)) lit->SetActive(true);
  }
}

void Win::ShowProgress(int level) {
  const bool hasBar = level <= kBarLevels;
  if (face) face->SetActive(!hasBar);
  if (poison) poison->SetActive(hasBar);
  if (!hasBar || !poison_Color) return;

  const int k = level % kLevelsPerStage;
  engine::Image& bar = *poison_Color;
  engine::Tweens(GetWorld()).KillTweensOf(&bar);
  const float initial = k == 0 ? 0.9f : static_cast<float>(k - 1) * kFillPerLevel;
  const float end = k == 0 ? 1.0f : static_cast<float>(k) * kFillPerLevel;
  const int finalPercent = k == 0 ? 100 : k * 10;
  bar.fillAmount = initial;
  SetText(fenshu.Get(), PercentText(WholePercent(initial)));

  engine::Ref<engine::Image> image = &bar;
  engine::Ref<engine::Text> percent = fenshu;
  engine::DOFillAmount(bar, end, kBarSeconds)
      .SetDelay(kBarDelaySeconds)
      .OnUpdate([image, percent] {
        if (image) SetText(percent.Get(), PercentText(WholePercent(image->fillAmount)));
      })
      .OnComplete([percent, finalPercent] { SetText(percent.Get(), PercentText(finalPercent)); });
}

}  // namespace game

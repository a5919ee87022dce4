/*
 * Runs the fail panel from creation to retry. Awake finds the button, binds its click, captures
 * the entrance and hides the panel; LShow fills in the level number, then plays the entrance and
 * the sound. A click restarts the level and hides the panel again.
 */
#include "game/ui/fail.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "game/audio/audio_manager.h"
#include "game/core/effect_indices.h"
#include "game/core/level_manager.h"
#include "game/core/scene_vocabulary.h"
#include "game/ui/panel_fit.h"

namespace game {

void FailComponents::Awake() {
  UIPanel::Awake();
  BtnBtn = RequireButton(GetNode().Child(structure::kPanelButtonHolderChild), "child 1", "Btn");
  // Reaches Fail's override, which reads BtnBtn, so the button must be found first.
  BindButtonEvent();
}

void Fail::Describe(engine::ComponentType<Fail>& type) {
  type.Field("addToUIManager", &Fail::addToUIManager).Field("leveltext", &Fail::leveltext);
}

void Fail::Awake() {
  FailComponents::Awake();
  entrance_.Capture(GetNode());
  Hide({});
}

void Fail::BindButtonEvent() {
  if (BtnBtn) BtnBtn->onClick.Add(this, &Fail::OnBtnBtnClick);
}

void Fail::OnBtnBtnClick() {
  if (LevelManager* levels = LevelManager::Instance()) levels->RestartLevel();
  Hide({});
}

void Fail::LShow() {
  FailComponents::LShow();
  if (!FitPanelToScreen(GetNode())) ReportMissing("no child \"scale\" to fit to the screen");
  const LevelManager* levels = LevelManager::Instance();
  // Without a level manager the caption shows level 1.
  if (leveltext) leveltext->text = LevelCaption(levels ? levels->Levelnum : 1);
  entrance_.Play(GetNode());
  AudioManager::PlaySFX(sounds::kFailSting);
}

}  // namespace game

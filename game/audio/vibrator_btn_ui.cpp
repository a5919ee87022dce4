/*
 * Ties a button to the shared vibration switch. A click only flips the switch; the sprite changes
 * in UpdateInfo, which the switch calls, so the button also follows changes made elsewhere.
 */
#include "game/audio/vibrator_btn_ui.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/platform/haptics.h"
#include "game/audio/vibrator_manager.h"

namespace game {

void VibratorBtnUI::Describe(engine::ComponentType<VibratorBtnUI>& type) {
  type.Field("vibratorOnSprite", &VibratorBtnUI::vibratorOnSprite)
      .Field("vibratorOffSprite", &VibratorBtnUI::vibratorOffSprite);
}

void VibratorBtnUI::Awake() {
  btn = GetNode().GetComponent<engine::Button>();
  btnImg = GetNode().GetComponent<engine::Image>();
  if (VibratorManager::IsiPadOriPod()) {
    GetNode().SetActive(false);
    return;
  }
  if (!btn) {
    engine::Log::Error("VibratorBtnUI on \"" + GetNode().Name() + "\": the node has no Button");
    return;
  }
  btn->onClick.Add(this, &VibratorBtnUI::OnClick);
  _isFirstLoad = true;
}

void VibratorBtnUI::Start() {
  // The flag is still false when Awake hid the node or found no button, and then nothing is
  // subscribed.
  if (!_isFirstLoad) return;
  _isFirstLoad = false;
  VibratorManager::BindEvent(this, &VibratorBtnUI::UpdateInfo);
}

void VibratorBtnUI::OnClick() {
  VibratorManager::Switch();
  // Comes after the flip because Trigger reads the new state; before it, switching off would give
  // the pulse.
  VibratorManager::Trigger(engine::HapticKind::Selection);
}

void VibratorBtnUI::UpdateInfo(bool isVibratorEnable) {
  if (!btnImg) return;
  btnImg->sprite = nullptr;
  btnImg->sprite = isVibratorEnable ? vibratorOnSprite : vibratorOffSprite;
}

}  // namespace game

/*
 * Connects a button's click to the global sound switch and shows the resulting state in the
 * button's image.
 */
#include "game/audio/audio_btn_ui.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/audio/audio_manager.h"

namespace game {

void AudioBtnUI::Describe(engine::ComponentType<AudioBtnUI>& type) {
  type.Field("vibratorOnSprite", &AudioBtnUI::vibratorOnSprite)
      .Field("vibratorOffSprite", &AudioBtnUI::vibratorOffSprite);
}

void AudioBtnUI::Awake() {
  btn = GetNode().GetComponent<engine::Button>();
  btnImg = GetNode().GetComponent<engine::Image>();
  if (!btn) {
    engine::Log::Error("AudioBtnUI on \"" + GetNode().Name() + "\": the node has no Button");
    return;
  }
  btn->onClick.Add(this, &AudioBtnUI::OnClick);
}

void AudioBtnUI::OnClick() {
  AudioManager::Switch();
  // Read after Switch, so the sprite matches the new state.
  UpdateInfo(AudioManager::_soundon);
}

void AudioBtnUI::UpdateInfo(bool isVibratorEnable) {
  // The image is optional: without it a click still switches the sound, only the picture is not
  // updated.
  if (!btnImg) return;
  btnImg->sprite = nullptr;
  btnImg->sprite = isVibratorEnable ? vibratorOnSprite : vibratorOffSprite;
}

}  // namespace game

/*
 * Routes static sound calls to the players of the current instance; without an instance or player,
 * a play or stop call does nothing. SetSoundOn changes the flag, the stored preference, the
 * volumes and the subscribers' state together, and both Awake and Switch go through it.
 */
#include "game/audio/audio_manager.h"

#include "engine/assets/field_codecs.h"
#include "engine/platform/preference_store.h"
#include "game/core/scene_vocabulary.h"

namespace game {

void AudioManager::Describe(engine::ComponentType<AudioManager>& type) {
  type.Field("sfxManager", &AudioManager::sfxManager).Field("bgmManager", &AudioManager::bgmManager);
}

void AudioManager::Awake() {
  Instance = this;
  // A missing key reads as 1, so sound is on at the first run; SetSoundOn then writes the value
  // back.
  SetSoundOn(engine::PreferenceStore::Current().GetInt(keys::kSoundOn, 1) == 1);
}

void AudioManager::SetSoundOn(bool value) {
  _soundon = value;
  engine::PreferenceStore::Current().SetInt(keys::kSoundOn, value ? 1 : 0);
  const float volume = value ? 1.0f : 0.0f;
  // Without an instance only the volumes are skipped; the switch is still stored and announced.
  if (AudioManager* facade = Instance.Get()) {
    if (facade->sfxManager && facade->sfxManager->audiosource) facade->sfxManager->audiosource->SetVolume(volume);
    if (facade->bgmManager && facade->bgmManager->audiosource) facade->bgmManager->audiosource->SetVolume(volume);
  }
  if (!OnSwitch.Empty()) OnSwitch.Invoke(value);
}

void AudioManager::PlaySFX(int index) {
  if (AudioManager* facade = Instance.Get(); facade && facade->sfxManager) facade->sfxManager->PlayClip(index);
}

void AudioManager::PlaySFX(int index, float volume) {
  if (AudioManager* facade = Instance.Get(); facade && facade->sfxManager) facade->sfxManager->Play(index, volume);
}

void AudioManager::PlayBgm(int index) {
  if (AudioManager* facade = Instance.Get(); facade && facade->bgmManager) facade->bgmManager->PlayBgm(index);
}

void AudioManager::StopBgm(int index) {
  if (AudioManager* facade = Instance.Get(); facade && facade->bgmManager) facade->bgmManager->StopBgm(index);
}

void AudioManager::BindEvent(std::function<void(bool)> actionEvent) {
  OnSwitch.Add(std::move(actionEvent));
  // Earlier subscribers hear an unchanged value again, so handlers must tolerate repeats.
  OnSwitch.Invoke(_soundon);
}

}  // namespace game

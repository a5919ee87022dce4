// The game's sound facade: effects and music by index, and the sound switch
// that persists under "SoundOn". Switching off does not stop playback: it
// sets the volume of both players' sources to 0.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/audio/bgm_manager.h"
#include "game/audio/sfx_manager.h"

namespace game {

class AudioManager : public engine::Component {
 public:
  static void Describe(engine::ComponentType<AudioManager>& type);

  // Becomes the facade's instance (the last created wins), then reads the
  // stored switch: any stored value but 1 means off.
  void Awake() override;

  static bool SoundOn() { return _soundon; }
  // Stores 1 or 0, sets both sources' volume to 1 or 0, then tells OnSwitch.
  static void SetSoundOn(bool value);
  static void Switch() { SetSoundOn(!_soundon); }

  static void PlaySFX(int index);
  static void PlaySFX(int index, float volume);
  static void PlayBgm(int index);
  static void StopBgm(int index);
  // Adds `actionEvent` to OnSwitch, then tells every subscriber the state.
  static void BindEvent(std::function<void(bool)> actionEvent);
  // Forgets the subscribers (a new run of the game).
  static void ResetForNewRun() { OnSwitch.Clear(); }

  static inline engine::Multicast<bool> OnSwitch;
  static inline bool _soundon = false;

  engine::Ref<SFXManager> sfxManager;
  engine::Ref<BGMManager> bgmManager;

 private:
  static inline engine::Ref<AudioManager> Instance;
};

}  // namespace game

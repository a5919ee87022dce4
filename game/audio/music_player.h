// The background music: one clip looping quietly under the effects from the
// start of the game, on a source of its own (the BGMManager's source is the
// flight loop's). It follows the sound switch: silent while sound is off.
#pragma once

#include <memory>

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class MusicPlayer : public engine::Component {
 public:
  static void Describe(engine::ComponentType<MusicPlayer>& type);

  // Starts the loop and follows the sound switch from now on.
  void Start() override;

  std::shared_ptr<const engine::AudioClip> clip;
  engine::Ref<engine::AudioSource> audiosource;
  // The music's volume while sound is on, 0..1: under the effects' 1.
  float volume = 0.35f;

 private:
  void OnSoundSwitch(bool on);
};

}  // namespace game

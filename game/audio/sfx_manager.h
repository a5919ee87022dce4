// Plays the game's short sound effects one-shot through one audio source.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "game/core/base_manager.h"

namespace game {

using ClipList = std::vector<std::shared_ptr<const engine::AudioClip>>;

class SFXManager : public BaseManager<SFXManager> {
 public:
  static void Describe(engine::ComponentType<SFXManager>& type);

  // Registers, then keeps the source from playing by itself or looping.
  void Awake() override;

  // Plays clip_list[index] once, overlapping, at the source's volume; an
  // index outside the list plays nothing.
  void PlayClip(int index);
  // Sets the source's volume to 1 (or `volume`), then plays through the
  // registered effects player.
  void Play(int index);
  void Play(int index, float volume);

  ClipList clip_list;
  engine::Ref<engine::AudioSource> audiosource;
};

}  // namespace game

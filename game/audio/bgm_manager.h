// Plays one looping clip at a time: the music channel, which carries the
// flight loop of a thrown weapon.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "game/audio/sfx_manager.h"
#include "game/core/base_manager.h"

namespace game {

class BGMManager : public BaseManager<BGMManager> {
 public:
  static void Describe(engine::ComponentType<BGMManager>& type);

  // Registers, then keeps the source from playing by itself; it loops.
  void Awake() override;

  // Starts bgm_clip_list[index] from its beginning and logs
  // "AudioManager:PlayBgm<clip name>"; an index outside the list does nothing.
  void PlayBgm(int index);
  // Stops whatever plays and logs "AudioManager:StopBgm<name of the index's
  // clip>"; the index only names the clip in the log line.
  void StopBgm(int index);
  static void PlayBgmClip(int index);

  ClipList bgm_clip_list;
  engine::Ref<engine::AudioSource> audiosource;
};

}  // namespace game

/*
 * Drives one audio source from a list of clips, so starting a clip replaces the one before it. The
 * static entry forwards to the registered instance and does nothing when there is none.
 */
#include "game/audio/bgm_manager.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/log.h"

namespace game {

void BGMManager::Describe(engine::ComponentType<BGMManager>& type) {
  type.Field("bgm_clip_list", &BGMManager::bgm_clip_list).Field("audiosource", &BGMManager::audiosource);
}

void BGMManager::Awake() {
  RegisterInstance();
  if (!audiosource) return;
  audiosource->playOnAwake = false;
  audiosource->loop = true;
}

void BGMManager::PlayBgm(int index) {
  // The range test also covers an empty list.
  if (index < 0 || index >= static_cast<int>(bgm_clip_list.size()) || !audiosource) return;
  const auto& clip = bgm_clip_list[static_cast<std::size_t>(index)];
  audiosource->clip = clip;
  audiosource->Play();
  engine::Log::Info("AudioManager:PlayBgm" + (clip ? clip->Name() : std::string()));
}

void BGMManager::StopBgm(int index) {
  // Comes before the index test, so an index outside the list still stops the sound.
  if (audiosource) audiosource->Stop();
  // Without a clip at the index there is no name for the log line.
  if (index < 0 || index >= static_cast<int>(bgm_clip_list.size())) return;
  const auto& clip = bgm_clip_list[static_cast<std::size_t>(index)];
  engine::Log::Info("AudioManager:StopBgm" + (clip ? clip->Name() : std::string()));
}

void BGMManager::PlayBgmClip(int index) {
  if (BGMManager* player = Instance()) player->PlayBgm(index);
}

}  // namespace game

/*
 * Plays effects by list index: Play sets the volume on this object's source, then hands over to
 * the registered instance, whose PlayClip checks the index and the source.
 */
#include "game/audio/sfx_manager.h"

#include "engine/assets/field_codecs.h"

namespace game {

void SFXManager::Describe(engine::ComponentType<SFXManager>& type) {
  type.Field("clip_list", &SFXManager::clip_list).Field("audiosource", &SFXManager::audiosource);
}

void SFXManager::Awake() {
  RegisterInstance();
  if (!audiosource) return;
  audiosource->playOnAwake = false;
  audiosource->loop = false;
}

void SFXManager::PlayClip(int index) {
  if (index < 0 || index >= static_cast<int>(clip_list.size()) || !audiosource) return;
  audiosource->PlayOneShot(clip_list[static_cast<std::size_t>(index)]);
}

void SFXManager::Play(int index) { Play(index, 1.0f); }

void SFXManager::Play(int index, float volume) {
  // The volume stays on the source, so a later direct PlayClip sounds at it.
  if (audiosource) audiosource->SetVolume(volume);
  if (SFXManager* player = Instance()) player->PlayClip(index);
}

}  // namespace game

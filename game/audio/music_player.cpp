/*
 * Starts one looping clip and from then on ties its volume to the sound switch.
 */
#include "game/audio/music_player.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/audio/audio_manager.h"

namespace game {

void MusicPlayer::Describe(engine::ComponentType<MusicPlayer>& type) {
  type.Field("clip", &MusicPlayer::clip)
      .Field("audiosource", &MusicPlayer::audiosource)
      .Field("volume", &MusicPlayer::volume);
}

void MusicPlayer::Start() {
  if (!audiosource || !clip) {
    engine::Log::Error("MusicPlayer on \"" + GetNode().Name() + "\": needs a clip and an audiosource; no music");
    return;
  }
  audiosource->playOnAwake = false;
  audiosource->loop = true;
  audiosource->clip = clip;
  // Applies the present state by hand, as the subscription below reports only later changes;
  // before Play, so that no music is heard while sound is off.
  OnSoundSwitch(AudioManager::SoundOn());
  audiosource->Play();
  AudioManager::OnSwitch.Add(this, &MusicPlayer::OnSoundSwitch);
}

void MusicPlayer::OnSoundSwitch(bool on) {
  // Only the volume changes, so the loop runs on silently.
  if (audiosource) audiosource->SetVolume(on ? volume : 0.0f);
}

}  // namespace game

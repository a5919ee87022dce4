// The authored fields of the audio components.
#include "engine/assets/field_codecs.h"
#include "engine/audio/audio_source.h"

namespace engine {

void AudioSource::Describe(ComponentType<AudioSource>& type) {
  type.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume_)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace engine

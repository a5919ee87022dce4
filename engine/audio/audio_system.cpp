/*
 * Advances the current audio backend, looked up anew each frame so a newly installed one takes
 * over.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_backend.h"

namespace engine {

void AudioSystem::EndOfFrame() { AudioBackend::Current().Update(world_.GetTime().unscaledDeltaTime); }

}  // namespace engine

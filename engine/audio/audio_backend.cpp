/*
 * Holds the process-wide backend pointer and falls back to a built-in silent backend while none is
 * installed, so Current has an object to return even before start-up code runs.
 */
#include "engine/audio/audio_backend.h"

#include "engine/audio/null_audio_backend.h"

namespace engine {

namespace {

NullAudioBackend& BuiltInBackend() {
  static NullAudioBackend backend;
  return backend;
}

AudioBackend* g_current = nullptr;

}  // namespace

AudioBackend& AudioBackend::Current() { return g_current ? *g_current : BuiltInBackend(); }

void AudioBackend::SetCurrent(AudioBackend* backend) { g_current = backend; }

}  // namespace engine

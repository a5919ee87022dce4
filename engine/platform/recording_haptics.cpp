/*
 * Turns each haptics call into a Request and hands it to Record, which throws while a failure
 * message is set and otherwise appends it.
 */
#include "engine/platform/recording_haptics.h"

#include <stdexcept>

namespace engine {

void RecordingHaptics::PlayHaptic(HapticKind kind) {
  Request request;
  request.kind = kind;
  Record(request);
}

void RecordingHaptics::StartContinuous(float intensity, float sharpness, float duration) {
  Request request;
  request.type = Request::Type::StartContinuous;
  request.intensity = intensity;
  request.sharpness = sharpness;
  request.duration = duration;
  Record(request);
}

void RecordingHaptics::StopContinuous() {
  Request request;
  request.type = Request::Type::StopContinuous;
  Record(request);
}

// The failure check comes first, so a refused request leaves no trace. With kKept at 256, the
// 513th entry drops the oldest 257.
void RecordingHaptics::Record(const Request& request) {
  if (!failure_.empty()) throw std::runtime_error(failure_);
  requests_.push_back(request);
  // Forgotten in batches, once twice as many are recorded as are kept.
  if (requests_.size() > 2 * kKept) requests_.erase(requests_.begin(), requests_.end() - kKept);
}

}  // namespace engine

// The desktop's haptics backend: there is nothing to vibrate, so it records
// what was asked for and does nothing else. Tests read the record and can
// make it fail like a device that refuses. Only the latest kKept requests
// are kept, so a long run's memory stays flat.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/haptics.h"

namespace engine {

class RecordingHaptics : public HapticsBackend {
 public:
  struct Request {
    enum class Type { OneShot, StartContinuous, StopContinuous };
    Type type = Type::OneShot;
    HapticKind kind = HapticKind::None;  // one-shot requests only
    float intensity = 0.0f;              // continuous starts only
    float sharpness = 0.0f;
    float duration = 0.0f;  // seconds
  };

  // Enough for any test to look back over a level's requests.
  static constexpr std::size_t kKept = 256;

  void PlayHaptic(HapticKind kind) override;
  void StartContinuous(float intensity, float sharpness, float duration) override;
  void StopContinuous() override;

  // From now on every request throws std::runtime_error(message) and is not
  // recorded; an empty message makes requests succeed again.
  void FailWith(std::string message) { failure_ = std::move(message); }

  // The latest requests, oldest first.
  const std::vector<Request>& Requests() const { return requests_; }
  void Clear() { requests_.clear(); }

 private:
  void Record(const Request& request);

  std::vector<Request> requests_;
  std::string failure_;
};

}  // namespace engine

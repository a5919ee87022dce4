// Haptic feedback: the kinds a device can play, the backend interface and
// the process-wide current backend.
#pragma once

namespace engine {

// The haptics library's own set of kinds; the numbers are fixed.
enum class HapticKind {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = 9,
};

// "selection", "success", ..., "none".
const char* HapticKindName(HapticKind kind);

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;

  // The backend of the running game. Until SetCurrent names one it is a
  // process-wide RecordingHaptics.
  static HapticsBackend& Current();
  // `backend` must outlive its use as the current one; null restores the
  // process-wide backend.
  static void SetCurrent(HapticsBackend* backend);

  // Each may throw std::runtime_error when the device refuses.
  // One short haptic of `kind`.
  virtual void PlayHaptic(HapticKind kind) = 0;
  // A continuous haptic: intensity and sharpness 0..1, duration in seconds.
  virtual void StartContinuous(float intensity, float sharpness, float duration) = 0;
  virtual void StopContinuous() = 0;
};

}  // namespace engine

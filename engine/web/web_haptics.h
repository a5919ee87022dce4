// Haptics through the browser's vibration call (navigator.vibrate). Where the
// browser has none (iOS, desktops) or refuses before the first touch, the
// request is dropped: there is nothing the player could be told.
#pragma once

#include "engine/platform/haptics.h"

namespace engine::web {

class WebHaptics : public HapticsBackend {
 public:
  void PlayHaptic(HapticKind kind) override;
  void StartContinuous(float intensity, float sharpness, float duration) override;
  void StopContinuous() override;

  // How long a one-shot of `kind` vibrates, in milliseconds; 0 for none.
  static int PulseMilliseconds(HapticKind kind);
};

}  // namespace engine::web

// The haptics facade: the player's vibration switch, persisted under
// "VibratorEnable", and pulses forwarded to the haptics backend only while
// vibration is on.
#pragma once

#include <functional>

#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/platform/haptics.h"

namespace game {

class VibratorManager : public engine::Component {
 public:
  // Read lazily from the store on first use, then cached; any stored value
  // but 1 means off.
  static bool VibratorEnable();
  // Stores 1 or 0 and tells the subscribers.
  static void SetVibratorEnable(bool value);
  static void Switch() { SetVibratorEnable(!VibratorEnable()); }

  // One pulse of `level` while vibration is on. A backend error is logged as
  // "Error:" and its message; the game goes on.
  static void Trigger(engine::HapticKind level);
  // Trigger at most once per `interval` seconds of game time.
  static void UpdateTrigger(engine::HapticKind level, float interval);
  // A continuous haptic (the switch is not consulted).
  static void StartContinuousVibration(float intensity, float sharpness, float duration,
                                       engine::HapticKind fallbackOldiOS, engine::Component* mono);
  static void StopContinuousVibration();
  // Whether the device model names an iPad or iPod.
  static bool IsiPadOriPod();

  // Adds the subscriber and tells it (only it) the current state.
  template <typename C>
  static void BindEvent(C* object, void (C::*method)(bool)) {
    _onSwitch.Add(object, method);
    (object->*method)(VibratorEnable());
  }

  // Forgets the cached state and the subscribers (a new run of the game).
  static void ResetForNewRun();

 private:
  static inline engine::Multicast<bool> _onSwitch;
  static inline bool _vibratorEnable = false;
  static inline bool _isGotEnableState = false;
  static inline float _lastTriggerTime = 0.0f;
};

}  // namespace game

/*
 * Holds the vibration switch in static state shared by all callers and passes haptics to the
 * current backend. Single pulses go through Trigger, which asks the switch first.
 */
#include "game/audio/vibrator_manager.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform_info.h"
#include "engine/platform/preference_store.h"
#include "game/core/scene_vocabulary.h"

namespace game {

bool VibratorManager::VibratorEnable() {
  if (!_isGotEnableState) {
    // With nothing stored yet the default 1 applies, so vibration starts switched on.
    _vibratorEnable = engine::PreferenceStore::Current().GetInt(keys::kVibratorEnable, 1) == 1;
    _isGotEnableState = true;
  }
  return _vibratorEnable;
}

void VibratorManager::SetVibratorEnable(bool value) {
  _vibratorEnable = value;
  // Stored before the subscribers run: if the state was never read, VibratorEnable loads it from
  // the store and must find the new value there.
  engine::PreferenceStore::Current().SetInt(keys::kVibratorEnable, value ? 1 : 0);
  if (!_onSwitch.Empty()) _onSwitch.Invoke(value);
}

void VibratorManager::Trigger(engine::HapticKind level) {
  if (!VibratorEnable()) return;
  try {
    engine::HapticsBackend::Current().PlayHaptic(level);
  } catch (const std::exception& error) {
    engine::Log::Info(std::string("Error:") + error.what());
  }
}

void VibratorManager::UpdateTrigger(engine::HapticKind level, float interval) {
  const engine::World* world = engine::World::Current();
  const float now = world ? static_cast<float>(world->GetTime().time) : 0.0f;
  // With an interval of 0.2 and a last pulse at 5.0, a call at 5.1 is dropped and one at 5.3 goes
  // through. The time is taken even if vibration is off.
  if (now - _lastTriggerTime < interval) return;
  Trigger(level);
  _lastTriggerTime = now;
}

void VibratorManager::StartContinuousVibration(float intensity, float sharpness, float duration,
                                               engine::HapticKind /*fallbackOldiOS*/, engine::Component* /*mono*/) {
  engine::HapticsBackend::Current().StartContinuous(intensity, sharpness, duration);
}

void VibratorManager::StopContinuousVibration() { engine::HapticsBackend::Current().StopContinuous(); }

bool VibratorManager::IsiPadOriPod() {
  const std::string model = engine::PlatformInfo::DeviceModel();
  return model.find("Pad") != std::string::npos || model.find("Pod") != std::string::npos;
}

void VibratorManager::ResetForNewRun() {
  _onSwitch.Clear();
  _vibratorEnable = false;
  _isGotEnableState = false;
  // A time left from a longer run would make the difference negative and hold pulses back.
  _lastTriggerTime = 0.0f;
}

}  // namespace game

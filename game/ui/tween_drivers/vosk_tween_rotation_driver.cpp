/*
 * Turns a node to given Euler angles at a constant rate. Each public call ends in Begin, which
 * fixes the space, the target and the speed that the steps then use. StepBy adds speed times
 * elapsed seconds to the angles read back from the node, and Land writes the target itself, so
 * rounding in the steps leaves no remainder.
 */
#include "game/ui/tween_drivers/vosk_tween_rotation_driver.h"

#include "engine/core/node.h"

namespace game {

VoskTweenDriverBase& VoskTweenRotationDriver::DoEuler(const engine::Vec3& target, float duration) {
  return Begin(target, duration, false);
}

VoskTweenDriverBase& VoskTweenRotationDriver::DoEulerX(float value, float duration) {
  return BeginAxis(0, value, duration, false);
}

VoskTweenDriverBase& VoskTweenRotationDriver::DoEulerY(float value, float duration) {
  return BeginAxis(1, value, duration, false);
}

VoskTweenDriverBase& VoskTweenRotationDriver::DoEulerZ(float value, float duration) {
  return BeginAxis(2, value, duration, false);
}

VoskTweenDriverBase& VoskTweenRotationDriver::DoLocalEuler(const engine::Vec3& target, float duration) {
  return Begin(target, duration, true);
}

VoskTweenDriverBase& VoskTweenRotationDriver::DoLocalEulerX(float value, float duration) {
  return BeginAxis(0, value, duration, true);
}

VoskTweenDriverBase& VoskTweenRotationDriver::DoLocalEulerY(float value, float duration) {
  return BeginAxis(1, value, duration, true);
}

VoskTweenDriverBase& VoskTweenRotationDriver::DoLocalEulerZ(float value, float duration) {
  return BeginAxis(2, value, duration, true);
}

VoskTweenDriverBase& VoskTweenRotationDriver::Begin(const engine::Vec3& target, float duration, bool isLocal) {
  // Set first: Current below reads it to choose the space the speed is measured in.
  _isLocal = isLocal;
  _target = target;
  _speed = SpeedTowards(target, Current(), duration);
  return BeginRun(duration);
}

VoskTweenDriverBase& VoskTweenRotationDriver::BeginAxis(int axis, float value, float duration, bool isLocal) {
  // Reads the node by the argument, not through Current, because _isLocal still holds the previous
  // run's space here. The two axes left alone start and end at the same angle.
  engine::Vec3 target = isLocal ? GetNode().LocalEulerAngles() : GetNode().EulerAngles();
  target[axis] = value;
  return Begin(target, duration, isLocal);
}

engine::Vec3 VoskTweenRotationDriver::Current() const {
  return _isLocal ? GetNode().LocalEulerAngles() : GetNode().EulerAngles();
}

void VoskTweenRotationDriver::Write(const engine::Vec3& degrees) {
  if (_isLocal) {
    GetNode().SetLocalEulerAngles(degrees);
  } else {
    GetNode().SetEulerAngles(degrees);
  }
}

bool VoskTweenRotationDriver::StepBy(float seconds) {
  Write(Current() + _speed * seconds);
  return true;
}

void VoskTweenRotationDriver::Land() { Write(_target); }

}  // namespace game

// Drives the node's world Euler angles, or its local ones (degrees).
//
// Each angle is stepped on its own, with no wrapping: from 350 to 10 degrees
// the angle turns through -340 degrees, not +20.
#pragma once

#include "engine/math/math.h"
#include "game/ui/tween_drivers/vosk_tween_driver_base.h"

namespace game {

class VoskTweenRotationDriver : public VoskTweenDriverBase {
 public:
  // Runs to the world Euler angles `target` over `duration` seconds.
  VoskTweenDriverBase& DoEuler(const engine::Vec3& target, float duration);
  // The current world Euler angles with one axis replaced by `value`.
  VoskTweenDriverBase& DoEulerX(float value, float duration);
  VoskTweenDriverBase& DoEulerY(float value, float duration);
  VoskTweenDriverBase& DoEulerZ(float value, float duration);
  // The same in local Euler angles.
  VoskTweenDriverBase& DoLocalEuler(const engine::Vec3& target, float duration);
  VoskTweenDriverBase& DoLocalEulerX(float value, float duration);
  VoskTweenDriverBase& DoLocalEulerY(float value, float duration);
  VoskTweenDriverBase& DoLocalEulerZ(float value, float duration);

 protected:
  bool StepBy(float seconds) override;
  void Land() override;

 private:
  VoskTweenDriverBase& Begin(const engine::Vec3& target, float duration, bool isLocal);
  // The current angles of the space chosen by `isLocal` with axis `axis`
  // (0 x, 1 y, 2 z) replaced by `value`.
  VoskTweenDriverBase& BeginAxis(int axis, float value, float duration, bool isLocal);
  engine::Vec3 Current() const;
  void Write(const engine::Vec3& degrees);

  engine::Vec3 _target{0.0f};
  engine::Vec3 _speed{0.0f};  // degrees per second
  bool _isLocal = false;
};

}  // namespace game

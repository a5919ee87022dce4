/*
 * Scales a node at a constant rate: DoScale fixes target and speed, StepBy adds speed times
 * seconds to the current scale, and Land writes the exact target.
 */
#include "game/ui/tween_drivers/vosk_tween_scale_driver.h"

#include "engine/core/node.h"

namespace game {

VoskTweenDriverBase& VoskTweenScaleDriver::DoScale(const engine::Vec3& target, float duration) {
  _target = target;
  _speed = SpeedTowards(target, GetNode().LocalScale(), duration);
  return BeginRun(duration);
}

bool VoskTweenScaleDriver::StepBy(float seconds) {
  GetNode().SetLocalScale(GetNode().LocalScale() + _speed * seconds);
  return true;
}

void VoskTweenScaleDriver::Land() { GetNode().SetLocalScale(_target); }

}  // namespace game

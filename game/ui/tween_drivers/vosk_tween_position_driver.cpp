/*
 * Moves a node in a straight line, in local space or not. DoMove and DoLocalMove differ only in
 * the flag they hand to Begin, and Current and Write both follow it, so a run reads and writes in
 * the same space.
 */
#include "game/ui/tween_drivers/vosk_tween_position_driver.h"

#include "engine/core/node.h"

namespace game {

VoskTweenDriverBase& VoskTweenPositionDriver::DoMove(const engine::Vec3& target, float duration) {
  return Begin(target, duration, false);
}

VoskTweenDriverBase& VoskTweenPositionDriver::DoLocalMove(const engine::Vec3& target, float duration) {
  return Begin(target, duration, true);
}

VoskTweenDriverBase& VoskTweenPositionDriver::Begin(const engine::Vec3& target, float duration, bool isLocal) {
  // Has to precede Current() below, which would otherwise measure the speed in the space of the
  // previous run.
  _isLocal = isLocal;
  _target = target;
  _speed = SpeedTowards(target, Current(), duration);
  return BeginRun(duration);
}

engine::Vec3 VoskTweenPositionDriver::Current() const {
  return _isLocal ? GetNode().LocalPosition() : GetNode().Position();
}

void VoskTweenPositionDriver::Write(const engine::Vec3& position) {
  if (_isLocal) {
    GetNode().SetLocalPosition(position);
  } else {
    GetNode().SetPosition(position);
  }
}

bool VoskTweenPositionDriver::StepBy(float seconds) {
  Write(Current() + _speed * seconds);
  return true;
}

void VoskTweenPositionDriver::Land() { Write(_target); }

}  // namespace game

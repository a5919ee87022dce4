/*
 * Moves the node's anchored position at a constant rate under the base's timing. The three start
 * methods meet in DoAnchorPos, which stores target and speed; StepBy then advances the rectangle
 * and Land puts it exactly on the target.
 */
#include "game/ui/tween_drivers/vosk_tween_anchor_pos_driver.h"

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace game {

engine::RectTransform* VoskTweenAnchorPosDriver::rectTransform() {
  if (!_rectTransform) _rectTransform = GetNode().GetComponent<engine::RectTransform>();
  return _rectTransform.Get();
}

engine::RectTransform* VoskTweenAnchorPosDriver::RequireRect() {
  engine::RectTransform* rect = rectTransform();
  if (!rect)
    engine::Log::Error("VoskTweenAnchorPosDriver on \"" + GetNode().Name() + "\": the node has no RectTransform");
  return rect;
}

VoskTweenDriverBase& VoskTweenAnchorPosDriver::DoAnchorPos(const engine::Vec2& target, float duration) {
  engine::RectTransform* rect = RequireRect();
  // Zero seconds leaves the driver idle and also ends a run still going, without calling the
  // completion callback.
  if (!rect) return BeginRun(0.0f);
  _target = target;
  // From x 100 to 300 in 0.5 s the speed is 400, so a frame of 0.02 s moves the rectangle 8 units.
  _speed = SpeedTowards(target, rect->AnchoredPosition(), duration);
  return BeginRun(duration);
}

VoskTweenDriverBase& VoskTweenAnchorPosDriver::DoAnchorPosX(float targetX, float duration) {
  engine::RectTransform* rect = RequireRect();
  if (!rect) return BeginRun(0.0f);
  return DoAnchorPos({targetX, rect->AnchoredPosition().y}, duration);
}

VoskTweenDriverBase& VoskTweenAnchorPosDriver::DoAnchorPosY(float targetY, float duration) {
  engine::RectTransform* rect = RequireRect();
  if (!rect) return BeginRun(0.0f);
  return DoAnchorPos({rect->AnchoredPosition().x, targetY}, duration);
}

bool VoskTweenAnchorPosDriver::StepBy(float seconds) {
  engine::RectTransform* rect = rectTransform();
  if (!rect) return false;
  // Builds on the position read back now, so a shift made from outside carries through until Land.
  rect->SetAnchoredPosition(rect->AnchoredPosition() + _speed * seconds);
  return true;
}

void VoskTweenAnchorPosDriver::Land() {
  if (engine::RectTransform* rect = rectTransform()) rect->SetAnchoredPosition(_target);
}

}  // namespace game

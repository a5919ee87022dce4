/*
 * Runs the image's color to a target at a constant rate per channel. DoFade becomes a DoColor
 * whose other channels already stand at their goal, so only alpha gets a speed.
 */
#include "game/ui/tween_drivers/vosk_tween_color_driver.h"

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace game {

engine::Image* VoskTweenColorDriver::TakeImage() {
  if (!_image) {
    _image = GetNode().GetComponent<engine::Image>();
    if (!_image) engine::Log::Error("VoskTweenColorDriver on \"" + GetNode().Name() + "\": the node has no Image");
  }
  return _image.Get();
}

VoskTweenDriverBase& VoskTweenColorDriver::DoColor(const engine::Vec4& target, float duration) {
  engine::Image* image = TakeImage();
  if (!image) return BeginRun(0.0f);
  _target = target;
  // Starting from the image's present color lets a new run replace one midway without a jump:
  // alpha 0.4 to 1 in 0.3 s gives a speed of 2 per second.
  _nowColor = image->color;
  _targetColor = target;
  _speed = SpeedTowards(_targetColor, _nowColor, duration);
  return BeginRun(duration);
}

VoskTweenDriverBase& VoskTweenColorDriver::DoFade(float targetFade, float duration) {
  engine::Image* image = TakeImage();
  if (!image) return BeginRun(0.0f);
  engine::Vec4 target = image->color;
  target.a = targetFade;
  return DoColor(target, duration);
}

bool VoskTweenColorDriver::StepBy(float seconds) {
  // Uses the cache alone: a destroyed image ends the run, and no other image is looked up.
  engine::Image* image = _image.Get();
  if (!image) return false;
  _nowColor += _speed * seconds;
  image->color = _nowColor;
  return true;
}

void VoskTweenColorDriver::Land() {
  if (engine::Image* image = _image.Get()) image->color = _targetColor;
}

}  // namespace game

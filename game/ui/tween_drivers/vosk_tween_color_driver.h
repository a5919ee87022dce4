// Drives the color of the node's image (red, green, blue, alpha; 0..1).
//
// Unlike the other drivers it keeps the color it is at, `_nowColor`, and
// steps that; the image's color is written each frame but never read back
// during a run, so a change made to it from outside is overwritten at the
// next step.
#pragma once

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/ui/image.h"
#include "game/ui/tween_drivers/vosk_tween_driver_base.h"

namespace game {

class VoskTweenColorDriver : public VoskTweenDriverBase {
 public:
  // Runs from the image's current color to `target` over `duration` seconds.
  VoskTweenDriverBase& DoColor(const engine::Vec4& target, float duration);
  // Only the alpha moves: the target is the image's current color with
  // alpha `targetFade`.
  VoskTweenDriverBase& DoFade(float targetFade, float duration);

 protected:
  bool StepBy(float seconds) override;
  void Land() override;

 private:
  // The cached image while it lives, else the node's image (kept in the
  // cache); null (after one error) when the node has none.
  engine::Image* TakeImage();

  engine::Vec4 _target{0.0f};
  engine::Vec4 _speed{0.0f};  // color channels per second
  engine::Ref<engine::Image> _image;
  engine::Vec4 _nowColor{0.0f};
  engine::Vec4 _targetColor{0.0f};
};

}  // namespace game

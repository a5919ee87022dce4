// The two entry points of the tween drivers: each puts the driver on a node
// (reusing the one already there, so a node keeps at most one of each
// kind), starts it and clears its completion callback. A caller that wants
// a callback chains it: VoskTweenDoFade(image, 0, 0.3f).OnComplete(...).
#pragma once

#include "engine/math/math.h"
#include "game/ui/tween_drivers/vosk_tween_color_driver.h"
#include "game/ui/tween_drivers/vosk_tween_scale_driver.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

class VoskTweenExtension {
 public:
  VoskTweenExtension() = delete;

  // Scales `originTrans` to the local scale `target` over `duration` seconds.
  static VoskTweenScaleDriver& VoskTweenDoScale(engine::Node& originTrans, const engine::Vec3& target, float duration);
  // Fades the image `originTrans` to the alpha `target` (0..1) over
  // `duration` seconds.
  static VoskTweenColorDriver& VoskTweenDoFade(engine::Image& originTrans, float target, float duration);
};

}  // namespace game

// Drives the node's local scale.
#pragma once

#include "engine/math/math.h"
#include "game/ui/tween_drivers/vosk_tween_driver_base.h"

namespace game {

class VoskTweenScaleDriver : public VoskTweenDriverBase {
 public:
  // Runs to the local scale `target` over `duration` seconds.
  VoskTweenDriverBase& DoScale(const engine::Vec3& target, float duration);

 protected:
  bool StepBy(float seconds) override;
  void Land() override;

 private:
  engine::Vec3 _target{0.0f};
  engine::Vec3 _speed{0.0f};  // scale per second
};

}  // namespace game

// Drives the node's world position, or its local position.
#pragma once

#include "engine/math/math.h"
#include "game/ui/tween_drivers/vosk_tween_driver_base.h"

namespace game {

class VoskTweenPositionDriver : public VoskTweenDriverBase {
 public:
  // Runs to the world position `target` over `duration` seconds.
  VoskTweenDriverBase& DoMove(const engine::Vec3& target, float duration);
  // Runs to the local position `target` over `duration` seconds.
  VoskTweenDriverBase& DoLocalMove(const engine::Vec3& target, float duration);

 protected:
  bool StepBy(float seconds) override;
  void Land() override;

 private:
  VoskTweenDriverBase& Begin(const engine::Vec3& target, float duration, bool isLocal);
  engine::Vec3 Current() const;
  void Write(const engine::Vec3& position);

  engine::Vec3 _target{0.0f};
  engine::Vec3 _speed{0.0f};  // world units per second
  bool _isLocal = false;
};

}  // namespace game

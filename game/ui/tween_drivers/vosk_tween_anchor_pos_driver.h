// Drives the anchored position of the node's UI rectangle (canvas units).
#pragma once

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/tween_drivers/vosk_tween_driver_base.h"

namespace game {

class VoskTweenAnchorPosDriver : public VoskTweenDriverBase {
 public:
  // Runs to the anchored position `target` over `duration` seconds.
  VoskTweenDriverBase& DoAnchorPos(const engine::Vec2& target, float duration);
  // Only x moves; y keeps its current value as the target.
  VoskTweenDriverBase& DoAnchorPosX(float targetX, float duration);
  // Only y moves; x keeps its current value as the target.
  VoskTweenDriverBase& DoAnchorPosY(float targetY, float duration);

 protected:
  bool StepBy(float seconds) override;
  void Land() override;

 private:
  // The node's UI rectangle, taken again whenever the cache is empty or its
  // rectangle was destroyed; null when the node has none.
  engine::RectTransform* rectTransform();
  // rectTransform(), with one error when it is missing.
  engine::RectTransform* RequireRect();

  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Vec2 _target{0.0f};
  engine::Vec2 _speed{0.0f};  // canvas units per second
};

}  // namespace game

// One coin of the coin fly effect: flies along a quadratic Bezier curve from
// a start point, bent towards a control point, to a target node whose
// current world position ends the curve every frame. On arrival it calls
// its callback, then grows to twice its size and fades out over 0.3 s; the
// end of the fade deactivates its node, which frees it for the pool.
//
// A coin is free while its node is inactive, flying while its clock is
// below the flight's length, and fading once the clock has reached it.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/ui/image.h"

namespace engine {
class Node;
}

namespace game {

class CoinTween : public engine::Component {
 public:
  using CompleteAction = std::function<void()>;

  // The rate value that stands for 1 + 0.1 x index.
  static constexpr float kRateByIndex = -1.0f;

  // Takes the image of the coin's node.
  void Awake() override;
  void Update() override;

  // Starts a flight of `tweenDuration` seconds (of the coin's clock, which
  // runs at the rate `accelerate`) from the world point `startPos`, bent
  // towards `midPos`, to `targetTrans`; `onComplete` is called on arrival.
  void Move(std::int32_t index, const engine::Vec3& startPos, const engine::Vec3& midPos, engine::Node* targetTrans,
            float accelerate, CompleteAction onComplete, float tweenDuration);

  // The point at `t` (0..1) of the quadratic Bezier curve from `start` to
  // `end` with the control point `center`.
  static engine::Vec3 GetBezierPos(float t, const engine::Vec3& start, const engine::Vec3& center,
                                   const engine::Vec3& end);

  // The coin's image, taken from its node on creation.
  engine::Ref<engine::Image> image;

 private:
  float Rate() const;
  void Arrive();
  // The end of the fade: frees the coin, with its scale run ended too so
  // that the next flight starts at scale one.
  void Free();

  float tweenTimer = 0.0f;     // seconds of the coin's clock flown so far
  float tweenDuration = 0.0f;  // seconds of the coin's clock the flight takes
  engine::Vec3 startPos{0.0f};
  engine::Vec3 midPos{0.0f};
  engine::Ref<engine::Node> targetTrans;
  std::int32_t index = 0;
  CompleteAction onComplete;
  float accelerate = 0.0f;
};

}  // namespace game

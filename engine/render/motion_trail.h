// A trail behind a moving node (a thrown weapon): the node's recent world
// positions, which the renderer draws as a fading ribbon. The component's
// enabled flag switches it on and off; switching it off clears the trail.
#pragma once

#include <deque>

#include "engine/assets/component_registry.h"
#include "engine/math/math.h"

namespace engine {

class MotionTrail : public Component {
 public:
  static void Describe(ComponentType<MotionTrail>& type);

  struct Point {
    Vec3 position;
    double time = 0.0;  // seconds of game time when recorded
  };

  // Seconds a recorded point stays in the trail.
  float time = 0.3f;
  // Width of the ribbon at the node, world units; it narrows to 0 at the tail.
  float width = 0.1f;
  // Colors at the node (start) and at the tail (end), RGBA 0..1.
  Vec4 startColor{1.0f};
  Vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  // A new point is recorded once the node has moved this far, world units.
  float minVertexDistance = 0.05f;

  // Oldest first; the last one is nearest the node.
  const std::deque<Point>& Points() const { return points_; }
  void Clear() { points_.clear(); }

  // Records the node's position after everything moved this frame.
  void LateUpdate() override;
  void OnDisable() override { Clear(); }

 private:
  std::deque<Point> points_;
};

}  // namespace engine

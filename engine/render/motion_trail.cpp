/*
 * Expires points from the front, which are the oldest, then appends the node's position when the
 * trail is empty or it moved enough.
 */
#include "engine/render/motion_trail.h"

#include "engine/core/world.h"

namespace engine {

void MotionTrail::LateUpdate() {
  const double now = GetWorld().GetTime().time;
  while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
  const Vec3 position = GetNode().Position();
  if (points_.empty() || glm::distance(points_.back().position, position) >= minVertexDistance) {
    points_.push_back({position, now});
  }
}

}  // namespace engine

/*
 * Computes where each ray of a fan starts; with the default angles, ray 90 turns by -90 + 90 * 1 =
 * 0 degrees and starts straight ahead.
 */
#include "engine/physics/ray_fan.h"

#include <cmath>

namespace engine {

Vec2 FanTurn(const RayFan& fan, int index) {
  const float angle = glm::radians(fan.firstAngle + static_cast<float>(index) * fan.angleStep);
  return Vec2(std::cos(angle), std::sin(angle));
}

Vec3 FanRayOrigin(const RayFan& fan, int index) {
  return FanRayOrigin(fan, SafeNormalize(fan.direction), FanTurn(fan, index));
}

}  // namespace engine

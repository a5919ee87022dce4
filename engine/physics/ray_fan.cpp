#include "engine/physics/ray_fan.h"

#include <cmath>

namespace engine {

Vec3 FanRayOrigin(const RayFan& fan, int index) {
  const float angle = glm::radians(fan.firstAngle + static_cast<float>(index) * fan.angleStep);
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  // Turned about the world up axis: a positive angle turns +z towards +x.
  const Vec3& d = fan.direction;
  const Vec3 offset = SafeNormalize(Vec3(d.x * c + d.z * s, d.y, d.z * c - d.x * s));
  return fan.center + offset * fan.radius;
}

}  // namespace engine

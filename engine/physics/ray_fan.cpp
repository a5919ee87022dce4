#include "engine/physics/ray_fan.h"

namespace engine {

Vec3 FanRayOrigin(const RayFan& fan, int index) {
  const float angle = fan.firstAngle + static_cast<float>(index) * fan.angleStep;
  const Vec3 offset = SafeNormalize(AngleAxis(angle, kUp) * fan.direction);
  return fan.center + offset * fan.radius;
}

}  // namespace engine

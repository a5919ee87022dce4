// A fan of parallel rays of one length whose origins lie on a half circle
// around a centre, as a flying blade looks ahead: ray k starts at
//   center + (normalise(direction) turned by (firstAngle + k * angleStep)
//             degrees about the world up axis) * radius
// and runs along normalise(direction) for `length` world units.
#pragma once

#include "engine/math/math.h"
#include "engine/physics/layer_matrix.h"

namespace engine {

struct RayFan {
  Vec3 center{0.0f};
  Vec3 direction = kForward;  // shared by every ray; need not be normalised
  float radius = 0.0f;        // world units
  float length = 0.0f;        // of every ray, world units
  int count = 180;
  float firstAngle = -90.0f;  // degrees
  float angleStep = 1.0f;     // degrees
  int layerMask = kAllLayers;
  bool includeTriggers = false;
};

// The start of ray `index` of the fan.
Vec3 FanRayOrigin(const RayFan& fan, int index);

// FanRayOrigin in two parts, so that a caller casting the whole fan can
// keep the turns: (cos, sin) of ray `index`'s angle, and the origin for a
// turn given the fan's normalised direction. Both give exactly
// FanRayOrigin's result.
Vec2 FanTurn(const RayFan& fan, int index);
inline Vec3 FanRayOrigin(const RayFan& fan, const Vec3& unitDirection, const Vec2& turn) {
  // A positive angle turns +z towards +x.
  const Vec3& d = unitDirection;
  const Vec3 offset(d.x * turn.x + d.z * turn.y, d.y, d.z * turn.x - d.x * turn.y);
  return fan.center + offset * fan.radius;
}

}  // namespace engine

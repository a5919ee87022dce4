// A fan of parallel rays of one length whose origins lie on a half circle
// around a centre, as a flying blade looks ahead: ray k starts at
//   center + normalise(direction turned by (firstAngle + k * angleStep)
//                      degrees about the world up axis) * radius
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

}  // namespace engine

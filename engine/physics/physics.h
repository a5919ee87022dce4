// The queries of the physics of the running world (World::Current()), for
// game code that has no PhysicsWorld at hand. With no running world or no
// physics in it, every query finds nothing and one error is logged.
#pragma once

#include <optional>
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine {

class Physics {
 public:
  // The physics of the running world, or null.
  static PhysicsWorld* Current();

  static std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                           float maxDistance = kUnlimitedDistance, int layerMask = kAllLayers,
                                           bool includeTriggers = false);
  static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance = kUnlimitedDistance, int layerMask = kAllLayers,
                                            bool includeTriggers = false);
  static std::vector<std::optional<RaycastHit>> RaycastFan(const RayFan& fan);
  static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask = kAllLayers,
                                              bool includeTriggers = true);
};

}  // namespace engine

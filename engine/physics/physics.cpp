/*
 * Forwards static queries to the PhysicsWorld of the running world. The target is looked up again
 * on each call, so nothing goes stale when the running world changes. Every query goes through
 * Target, which returns null and logs when there is no physics, and the query then returns an
 * empty result of its own type.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

// The physics to query; logs once per run when there is none.
const PhysicsWorld* Target() {
  const PhysicsWorld* physics = Physics::Current();
  // One flag serves all the queries together, so a second kind of query failing later logs nothing
  // more.
  static bool reported = false;
  if (!physics && !reported) {
    reported = true;
    Log::Error("physics query: the running world has no PhysicsWorld; queries find nothing");
  }
  return physics;
}

}  // namespace

// Logs nothing, so callers can use it to test whether physics is there.
PhysicsWorld* Physics::Current() {
  World* world = World::Current();
  return world ? PhysicsWorld::Find(*world) : nullptr;
}

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           int layerMask, bool includeTriggers) {
  const PhysicsWorld* physics = Target();
  if (!physics) return std::nullopt;
  return physics->Raycast(origin, direction, maxDistance, layerMask, includeTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            int layerMask, bool includeTriggers) {
  const PhysicsWorld* physics = Target();
  if (!physics) return {};
  return physics->RaycastAll(origin, direction, maxDistance, layerMask, includeTriggers);
}

std::vector<std::optional<RaycastHit>> Physics::RaycastFan(const RayFan& fan) {
  const PhysicsWorld* physics = Target();
  // Keeps one entry per ray, so callers can still index by ray: a count of 180 gives 180 empty
  // entries. A negative count is raised to 0 first, because casting it to size_t would ask for an
  // enormous vector.
  if (!physics) return std::vector<std::optional<RaycastHit>>(static_cast<std::size_t>(std::max(fan.count, 0)));
  return physics->RaycastFan(fan);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, int layerMask, bool includeTriggers) {
  const PhysicsWorld* physics = Target();
  if (!physics) return {};
  return physics->OverlapSphere(center, radius, layerMask, includeTriggers);
}

}  // namespace engine

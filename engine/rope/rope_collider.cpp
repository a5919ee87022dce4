/*
 * Holds a slot in the world's registry for the node's collider while enabled. The collider is
 * looked up through that index on each request, so no second reference has to be kept in step with
 * the registry.
 */
#include "engine/rope/rope_collider.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/rope/rope_collider_registry.h"

namespace engine {

Collider* RopeCollider::TargetCollider() const {
  const RopeColliderRegistry* registry = index_ < 0 ? nullptr : RopeColliderRegistry::Find(GetWorld());
  const RopeColliderEntry* entry = registry ? registry->Entry(index_) : nullptr;
  return entry ? entry->collider.Get() : nullptr;
}

void RopeCollider::OnEnable() {
  auto* collider = GetNode().GetComponent<Collider>();
  if (!collider) {
    Log::Error("RopeCollider on node '" + GetNode().Name() + "': the node has no collider; it touches no rope");
    return;
  }
  index_ = RopeColliderRegistry::Install(GetWorld()).Add(*this, *collider);
}

void RopeCollider::OnDisable() { Unregister(); }

void RopeCollider::Unregister() {
  // Without a collider OnEnable took no index, so there is nothing to free.
  if (index_ < 0) return;
  if (RopeColliderRegistry* registry = RopeColliderRegistry::Find(GetWorld())) registry->Remove(index_);
  // The registry may give a freed index to another collider, so it must not be kept.
  index_ = -1;
}

}  // namespace engine

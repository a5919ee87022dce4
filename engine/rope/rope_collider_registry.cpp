/*
 * Stores colliders in slots whose positions are the indices handed out. Remove empties a slot
 * instead of erasing it, because erasing would shift the indices that other colliders hold. Entry
 * shows a slot only while both of its refs are set.
 */
#include "engine/rope/rope_collider_registry.h"

#include <memory>

#include "engine/physics/collider.h"
#include "engine/rope/rope_collider.h"

namespace engine {

RopeColliderRegistry& RopeColliderRegistry::Install(World& world) {
  if (RopeColliderRegistry* existing = Find(world)) return *existing;
  return world.AddSystem(std::make_unique<RopeColliderRegistry>());
}

RopeColliderRegistry* RopeColliderRegistry::Find(const World& world) {
  return world.GetSystem<RopeColliderRegistry>();
}

int RopeColliderRegistry::Add(RopeCollider& owner, Collider& collider) {
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    // The first slot without an owner is reused before the vector grows: with slots 0 to 2 and 1
    // removed, the next Add returns 1.
    if (!entries_[index].owner) {
      entries_[index] = {&owner, &collider};
      return static_cast<int>(index);
    }
  }
  entries_.push_back({&owner, &collider});
  return static_cast<int>(entries_.size() - 1);
}

void RopeColliderRegistry::Remove(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  entries_[static_cast<std::size_t>(index)] = {};
}

const RopeColliderEntry* RopeColliderRegistry::Entry(int index) const {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return nullptr;
  const RopeColliderEntry& entry = entries_[static_cast<std::size_t>(index)];
  return entry.owner && entry.collider ? &entry : nullptr;
}

}  // namespace engine

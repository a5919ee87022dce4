// The colliders that touch ropes in one world, by rope collider index. Each
// enabled RopeCollider holds one index; the solver's contacts name it, and
// Entry turns it back into the RopeCollider and its engine Collider.
// Indices of removed entries are given out again to later colliders.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

class Collider;
class RopeCollider;

struct RopeColliderEntry {
  Ref<RopeCollider> owner;  // the component that registered the collider
  Ref<Collider> collider;   // the engine collider whose shape ropes touch
};

class RopeColliderRegistry : public WorldSystem {
 public:
  // The world's registry, installing it when there is none yet.
  static RopeColliderRegistry& Install(World& world);
  // The world's registry, or null.
  static RopeColliderRegistry* Find(const World& world);

  // Registers a collider and returns its index.
  int Add(RopeCollider& owner, Collider& collider);
  // Frees an index; an index that holds nothing is left alone.
  void Remove(int index);

  // The entry at `index`; null when nothing is registered there (or the
  // registered objects are gone).
  const RopeColliderEntry* Entry(int index) const;
  // Every index, registered or free, in order; a free one has empty refs.
  const std::vector<RopeColliderEntry>& Entries() const { return entries_; }

 private:
  std::vector<RopeColliderEntry> entries_;
};

}  // namespace engine

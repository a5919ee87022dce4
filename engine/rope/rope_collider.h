// Makes the engine Collider on the same node touch ropes: while enabled on
// an active node it holds an index in the world's RopeColliderRegistry, and
// rope particles that meet the collider's shape are pushed out of it and
// reported in the solver's collision event (a trigger collider too: taking
// part is what this component says). A sphere is reported where the path of
// its centre crosses a rope within its radius, so a fast one does not jump
// over a rope and a near miss is no contact. Disabling it, or the collider,
// stops all that.
// Add it after the collider when building a node in code.
#pragma once

#include "engine/core/component.h"

namespace engine {

class Collider;

class RopeCollider : public Component {
 public:
  // The index in the world's registry; -1 while not registered.
  int Index() const { return index_; }
  // The collider this component registered; null while not registered.
  Collider* TargetCollider() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Unregister();

  int index_ = -1;
};

}  // namespace engine

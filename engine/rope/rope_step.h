// The parts of one rope solver substep, over plain particle arrays.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/shape_geometry.h"
#include "engine/rope/rope_particles.h"

namespace engine {

class RopeColliderRegistry;

// Moves every free particle on by its velocity (its last displacement) and
// gravity over `seconds`; held particles (inverse mass 0) stay.
void IntegrateParticles(std::vector<RopeParticle>& particles, const Vec3& gravity, float seconds, float damping);

// One pass over the distance constraints, first to last or, with
// `backwards`, last to first (alternating passes balance the pull).
void SolveDistances(std::vector<RopeParticle>& particles, const std::vector<RopeDistanceConstraint>& distances,
                    bool backwards);

// Brings each tethered particle within its length of rope from its held
// anchor; a tether whose anchor is free does nothing.
void SolveTethers(std::vector<RopeParticle>& particles, const std::vector<RopeTether>& tethers);

// A rope collider's shape, taken once per step.
struct RopeColliderShape {
  int index = -1;  // rope collider index
  ShapeGeometry shape;
  Aabb bounds;
};

// The enabled colliders of the registry's entries as they lie now.
std::vector<RopeColliderShape> GatherRopeColliders(const RopeColliderRegistry* registry);

// The contacts of one step, each particle-collider pair once.
class RopeContactList {
 public:
  void Record(const RopeContact& contact);
  const std::vector<RopeContact>& Contacts() const { return contacts_; }

 private:
  std::set<std::pair<int, int>> seen_;
  std::vector<RopeContact> contacts_;
};

// Pushes free particles out of the colliders' shapes and records every
// particle that touches one.
void CollideParticles(std::vector<RopeParticle>& particles, const std::vector<RopeColliderShape>& colliders,
                      RopeContactList& contacts);

}  // namespace engine

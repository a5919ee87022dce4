// The parts of one rope solver substep, over plain particle arrays.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "engine/core/object.h"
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

class Collider;

// A rope collider's shape, taken once per step.
struct RopeColliderShape {
  int index = -1;  // rope collider index
  Ref<Collider> collider;
  ShapeGeometry shape;
  Aabb bounds;
  // A sphere (a thrown ball or blade) meets ropes along the path its centre
  // took since the last step, from here to shape.center.
  Vec3 pathStart{0.0f};
  bool Swept() const { return shape.kind == ShapeKind::Sphere; }
};

// The enabled colliders of the registry's entries as they lie now, each
// path starting where it stands.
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
// particle that touches one that is not swept.
void CollideParticles(std::vector<RopeParticle>& particles, const std::vector<RopeColliderShape>& colliders,
                      RopeContactList& contacts);

// Records, for each swept collider, the rope pieces (the `distances`
// between two particles) that its path crosses: its centre passes within
// its radius and the rope's thickness of the piece. The contact names the
// piece's particle nearer the crossing.
void SweepColliders(const std::vector<RopeParticle>& particles, const std::vector<RopeDistanceConstraint>& distances,
                    const std::vector<RopeColliderShape>& colliders, RopeContactList& contacts);

// The nearest points of the segments p0-p1 and q0-q1: the parameters along
// each, 0 at the first end and 1 at the second.
struct SegmentNearest {
  float s = 0.0f;  // along p
  float t = 0.0f;  // along q
  float distance = 0.0f;
};
SegmentNearest NearestOfSegments(const Vec3& p0, const Vec3& p1, const Vec3& q0, const Vec3& q1);

}  // namespace engine

// The colliders on some layers as they stand at one moment, for casting
// many rays in a row while nothing moves: a planner tracing hundreds of
// lines within one frame. The candidates are gathered once; each ray then
// tests them in turn (after a check against a box a little larger than
// each) instead of asking the broadphase again. Every ray gives the hit PhysicsWorld::Raycast would give
// at that moment with the same layers, triggers left out: the same
// collider, distance and normal, the nearest, and among equal distances the
// collider made first.
//
// A snapshot holds plain pointers into the physics: cast its rays only in
// the frame it was taken, before anything is stepped, added, removed or
// moved. It keeps its own copy of every shape, so that a later snapshot can
// be compared with it.
#pragma once

#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/shape_geometry.h"

namespace engine {

class Collider;
class Node;

class RaySnapshot {
 public:
  struct Hit {
    Vec3 point{0.0f};       // world position where the ray entered the collider
    Vec3 normal{0.0f};      // outward unit surface normal there
    float distance = 0.0f;  // from the ray's origin, world units
    const Collider* collider = nullptr;
    const Node* node = nullptr;  // the rigid body's node, else the collider's node
  };

  // The nearest collider that a ray from `origin` along `direction` enters
  // within `maxDistance` world units.
  std::optional<Hit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance) const;

  // Whether `earlier` holds the same colliders, in the same order, each
  // with the same hit node and bit for bit the same shape, within the same
  // world bounds: then every ray gives the same hit from either. `earlier`
  // may be from a past frame; its pointers are compared, never followed.
  bool SameAs(const RaySnapshot& earlier) const;

 private:
  friend class PhysicsScene;
  struct Candidate {
    ShapeGeometry shape;
    const Collider* collider = nullptr;
    const Node* node = nullptr;  // the rigid body's node, else the collider's node
    // A world box round its shape, a little larger so that rounding never
    // culls a hit.
    Vec3 low{0.0f};
    Vec3 high{0.0f};
  };
  std::vector<Candidate> candidates_;  // in the order the colliders were made
  // The broadphase's bounds, which cut overlong rays as Raycast does.
  Vec3 worldMin_{0.0f};
  Vec3 worldMax_{0.0f};
};

}  // namespace engine

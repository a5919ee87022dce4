// One place where a ray met a collider. The references read as empty once
// the objects are destroyed.
#pragma once

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  Vec3 point{0.0f};     // world position where the ray entered the collider
  Vec3 normal{0.0f};    // outward unit surface normal there
  float distance = 0.0f;  // from the ray's origin, world units
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // the collider's rigid body; empty for a static collider
  Ref<Node> node;            // the rigid body's node, else the collider's node
};

}  // namespace engine

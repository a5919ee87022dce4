// One place where a ray met a collider. The pointers stay valid until the
// end of the frame (the world destroys objects only then); keep a Ref to
// hold on to them longer.
#pragma once

#include "engine/core/node.h"
#include "engine/math/math.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  Vec3 point{0.0f};     // world position where the ray entered the collider
  Vec3 normal{0.0f};    // outward unit surface normal there
  float distance = 0.0f;  // from the ray's origin, world units
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's rigid body; null for a static collider
  Node* node = nullptr;            // the rigid body's node, else the collider's node
};

}  // namespace engine

// What a contact tells the components on each side of it. Handed to
// Component::OnCollisionEnter after the physics step that made the contact;
// the references read as empty once the objects are destroyed.
#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0.0f};   // world position, midway between the two surfaces
  Vec3 normal{0.0f};  // unit normal pointing from the other collider towards this one
  float separation = 0.0f;  // world units; negative while the shapes overlap
};

struct Collision {
  Ref<Collider> collider;    // the other collider
  Ref<Rigidbody> rigidbody;  // the other collider's rigid body; empty for a static collider
  Ref<Node> node;            // the other rigid body's node, else the other collider's node
  std::vector<ContactPoint> contacts;
  // Velocity of the other side minus the velocity of this side, just before
  // the step, in world units per second.
  Vec3 relativeVelocity{0.0f};
};

}  // namespace engine

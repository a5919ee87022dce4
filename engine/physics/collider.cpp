/*
 * Numbers colliders as they are made, enters them into the physics scene when enabled, and takes
 * them out when disabled or destroyed. The world shape joins the derived class's scaled size with
 * the node's placement, which is cached between calls.
 */
#include "engine/physics/collider.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/bullet/physics_scene.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

std::uint64_t g_nextCreationIndex = 0;

}  // namespace

Collider::Collider() : creationIndex_(++g_nextCreationIndex) {}

Collider::~Collider() {
  if (state_) state_->scene->RemoveCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  return state_ && state_->owner ? state_->owner->rigidbody : nullptr;
}

ShapeGeometry Collider::WorldGeometry() const {
  const Node& node = GetNode();
  // The stamp starts with all bits set, so that the first call reads the node.
  if (node.TransformStamp() != placementStamp_) {
    nodeScale_ = node.LossyScale();
    nodeRotation_ = node.Rotation();
    nodePosition_ = node.Position();
    placementStamp_ = node.TransformStamp();
  }
  ShapeGeometry shape = ScaledShape(nodeScale_);
  // A centre of (1, 0, 0) under scale 2 on an unrotated node at (5, 0, 0) lands at (7, 0, 0).
  shape.center = nodePosition_ + nodeRotation_ * (center * nodeScale_);
  shape.rotation = nodeRotation_;
  return shape;
}

Vec3 Collider::ClosestPoint(const Vec3& point) const { return ClosestPointOnShape(WorldGeometry(), point); }

void Collider::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) {
    physics->Scene().AddCollider(*this);
  } else {
    Log::Error("collider on node '" + GetNode().Name() + "': the world has no PhysicsWorld; it stays out of physics");
  }
}

void Collider::OnDisable() {
  if (state_) state_->scene->RemoveCollider(*this);
}

}  // namespace engine

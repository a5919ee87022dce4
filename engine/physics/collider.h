// The base of the box, sphere and capsule colliders. An enabled collider on
// an active node takes part in the physics world. It belongs to the nearest
// Rigidbody on its node or above and moves with it; without one it is static
// and follows its node. A trigger collider does not push anything: it only
// reports OnTriggerEnter / OnTriggerExit. A trigger that moves with a
// kinematic body reports dynamic bodies, kinematic ones and other triggers,
// but no static collider (as the kinematic body's own colliders meet none).
//
// The authored fields may be changed at any time; a change of shape, size,
// trigger flag or node placement takes effect at the next physics step (or
// PhysicsWorld::SyncTransforms). Node scale scales the shape.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics/shape_geometry.h"

namespace engine {

class Rigidbody;
struct ColliderState;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // Centre of the shape in the node's local frame (scaled by the node).
  Vec3 center{0.0f};
  bool isTrigger = false;

  // The rigid body this collider moves with; null while it is static or
  // not in the physics world.
  Rigidbody* AttachedRigidbody() const;
  // The point of this collider nearest to `point` (world positions); the
  // point itself when it lies inside.
  Vec3 ClosestPoint(const Vec3& point) const;
  // The shape in world space, from the node's current placement (read from
  // the node again only after it moved).
  ShapeGeometry WorldGeometry() const;
  // Colliders are numbered as they are made; queries list them in this order.
  std::uint64_t CreationIndex() const { return creationIndex_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The shape centred on the node's origin, unrotated, with `scale` (the
  // node's lossy scale) applied to its size; center and rotation are added
  // by WorldGeometry.
  virtual ShapeGeometry ScaledShape(const Vec3& scale) const = 0;

 private:
  friend class PhysicsScene;
  std::uint64_t creationIndex_;
  ColliderState* state_ = nullptr;
  // The node's world placement as of its transform stamp `placementStamp_`.
  mutable std::uint64_t placementStamp_ = ~std::uint64_t{0};
  mutable Vec3 nodePosition_{0.0f};
  mutable Quat nodeRotation_ = IdentityQuat();
  mutable Vec3 nodeScale_{1.0f};
};

}  // namespace engine

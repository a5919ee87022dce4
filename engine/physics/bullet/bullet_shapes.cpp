/*
 * Makes Bullet shapes from the engine's shape descriptions, handing ownership to the caller, and
 * works out where a collider's shape sits relative to its body. PhysicsScene::RebuildBody uses
 * that placement for each child it adds to a body's compound shape.
 */
#include "engine/physics/bullet/bullet_shapes.h"

#include "engine/physics/bullet/bullet_math.h"

namespace engine {

std::unique_ptr<btCollisionShape> MakeShape(const ShapeGeometry& geometry) {
  switch (geometry.kind) {
    case ShapeKind::Box:
      return std::make_unique<btBoxShape>(ToBullet(geometry.halfExtents));
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(geometry.radius);
    case ShapeKind::Capsule:
      // A capsule with no straight part is just a sphere. Otherwise Bullet wants the full length
      // between the cap centres, so a halfSegment of 0.5 is passed as 1.
      if (geometry.halfSegment <= 0.0f) return std::make_unique<btSphereShape>(geometry.radius);
      if (geometry.axis == 0) return std::make_unique<btCapsuleShapeX>(geometry.radius, 2.0f * geometry.halfSegment);
      if (geometry.axis == 2) return std::make_unique<btCapsuleShapeZ>(geometry.radius, 2.0f * geometry.halfSegment);
      return std::make_unique<btCapsuleShape>(geometry.radius, 2.0f * geometry.halfSegment);
  }
  return nullptr;
}

btTransform PartPlacement(const ShapeGeometry& geometry, const Node& bodyNode) {
  // The conjugate is the inverse only because a node's rotation has unit length.
  const Quat toBody = glm::conjugate(bodyNode.Rotation());
  return ToBullet(toBody * (geometry.center - bodyNode.Position()), glm::normalize(toBody * geometry.rotation));
}

}  // namespace engine

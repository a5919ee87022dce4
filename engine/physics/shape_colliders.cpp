// The three shapes: each turns its authored size and the node scale into
// a ShapeGeometry.
#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"

namespace engine {
namespace {

// The size of the longest axis; taking absolute values keeps a mirrored scale such as (-3, 1, 2)
// at 3.
float LargestAxis(const Vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

}  // namespace

ShapeGeometry BoxCollider::ScaledShape(const Vec3& scale) const {
  ShapeGeometry shape;
  shape.kind = ShapeKind::Box;
  shape.halfExtents = glm::abs(size * scale) * 0.5f;
  return shape;
}

ShapeGeometry SphereCollider::ScaledShape(const Vec3& scale) const {
  ShapeGeometry shape;
  shape.kind = ShapeKind::Sphere;
  shape.radius = std::abs(radius) * LargestAxis(scale);
  return shape;
}

ShapeGeometry CapsuleCollider::ScaledShape(const Vec3& scale) const {
  const int axis = std::clamp(direction, 0, 2);
  Vec3 across = glm::abs(scale);
  // The length axis is zeroed so that only the two cross axes can widen the radius.
  across[axis] = 0.0f;
  ShapeGeometry shape;
  shape.kind = ShapeKind::Capsule;
  shape.axis = axis;
  shape.radius = std::abs(radius) * LargestAxis(across);
  // The height includes both caps: height 2 and radius 0.5 at scale 1 leave a halfSegment of 0.5.
  // A height below the diameter gives 0, which is a plain ball.
  shape.halfSegment = std::max(0.0f, std::abs(height * scale[axis]) * 0.5f - shape.radius);
  return shape;
}

}  // namespace engine

/*
 * Finds where a particle's centre meets a shape's surface and how far it must move to sit one
 * radius outside it. TouchShape takes the normal from the nearest point while the centre is
 * outside. On or inside the shape that direction vanishes, so OutOfShape chooses a way out from
 * the box's faces or the round shape's core. The helpers leave resolved at zero, and TouchShape
 * fills it in for both routes.
 */
#include "engine/rope/particle_shape_contact.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kTouching = 1e-6f;  // world units: closer than this, the centre is on or inside the shape

Vec3 AwayFrom(const Vec3& core, const Vec3& point) {
  const Vec3 away = SafeNormalize(point - core);
  // A zero direction, as for a point exactly on the core, becomes up, so the normal is never zero.
  return away == Vec3(0.0f) ? kUp : away;
}

ParticleShapeContact OutOfBall(const Vec3& core, float radius, const Vec3& point) {
  const Vec3 normal = AwayFrom(core, point);
  return {core + normal * radius, normal, Vec3(0.0f)};
}

ParticleShapeContact OutOfBox(const ShapeGeometry& box, const Vec3& point) {
  const Vec3 local = glm::conjugate(box.rotation) * (point - box.center);
  int nearestAxis = 0;
  // With half extents (1, 2, 3) and local (0.5, -1.8, 0) the depths are 0.5, 0.2 and 3, so y wins
  // and the surface point is (0.5, -2, 0).
  float nearestDepth = box.halfExtents.x - std::abs(local.x);
  for (int axis = 1; axis < 3; ++axis) {
    const float depth = box.halfExtents[axis] - std::abs(local[axis]);
    if (depth < nearestDepth) {
      nearestDepth = depth;
      nearestAxis = axis;
    }
  }
  const float side = local[nearestAxis] < 0.0f ? -1.0f : 1.0f;
  Vec3 surface = local;
  surface[nearestAxis] = side * box.halfExtents[nearestAxis];
  Vec3 normal(0.0f);
  normal[nearestAxis] = side;
  return {box.center + box.rotation * surface, box.rotation * normal, Vec3(0.0f)};
}

Vec3 CapsuleCore(const ShapeGeometry& capsule, const Vec3& point) {
  Vec3 axis(0.0f);
  axis[capsule.axis] = 1.0f;
  axis = capsule.rotation * axis;
  // Past either end the clamp stops at the cap's centre, so the push there is a sphere's.
  const float along = glm::clamp(glm::dot(point - capsule.center, axis), -capsule.halfSegment, capsule.halfSegment);
  return capsule.center + axis * along;
}

// The surface point and normal for a centre on or inside the shape.
ParticleShapeContact OutOfShape(const ShapeGeometry& shape, const Vec3& point) {
  switch (shape.kind) {
    case ShapeKind::Box:
      return OutOfBox(shape, point);
    case ShapeKind::Sphere:
      return OutOfBall(shape.center, shape.radius, point);
    case ShapeKind::Capsule:
      return OutOfBall(CapsuleCore(shape, point), shape.radius, point);
  }
  return OutOfBall(shape.center, shape.radius, point);
}

}  // namespace

std::optional<ParticleShapeContact> TouchShape(const ShapeGeometry& shape, const Vec3& position, float radius) {
  const Vec3 nearest = ClosestPointOnShape(shape, position);
  const float distance = glm::length(position - nearest);
  if (distance >= radius) return std::nullopt;
  ParticleShapeContact contact = distance > kTouching
                                     ? ParticleShapeContact{nearest, (position - nearest) / distance, Vec3(0.0f)}
                                     : OutOfShape(shape, position);
  contact.resolved = contact.point + contact.normal * radius;
  return contact;
}

}  // namespace engine

/*
 * Answers two exact questions about a placed box, sphere or capsule, where a ray first enters it
 * and which of its points is nearest to a given one, and gives its world-axis bounds. The public
 * functions switch on the shape's kind and hand over to one helper per kind. Box rays are solved
 * in the box's own frame, which a caller can prepare once for many rays of one direction; capsules
 * are put together from the sphere code and a cylinder side. Directions must have unit length,
 * because the results are read as distances.
 */
#include "engine/physics/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// A ray entering a sphere of `radius` around `center`; `inside` rays give nothing.
std::optional<RayEntry> RayEnterSphere(const Vec3& center, float radius, const Vec3& origin, const Vec3& direction,
                                       float maxDistance) {
  const Vec3 offset = origin - center;
  // Zero on the surface and negative within, so a ray that starts exactly on the surface also
  // counts as inside.
  const float c = glm::dot(offset, offset) - radius * radius;
  if (c <= 0.0f) return std::nullopt;
  const float b = glm::dot(offset, direction);
  // From outside, a ray that does not head towards the centre can never reach the sphere.
  if (b >= 0.0f) return std::nullopt;
  const float discriminant = b * b - c;
  if (discriminant < 0.0f) return std::nullopt;
  // The smaller root is the entry. For a centre 5 ahead and radius 1, b is -5, c is 24 and the
  // discriminant 1, so t is 4.
  const float t = -b - std::sqrt(discriminant);
  if (t > maxDistance) return std::nullopt;
  const float distance = std::max(t, 0.0f);
  return RayEntry{distance, SafeNormalize(origin + direction * distance - center)};
}

std::optional<RayEntry> RayEnterBox(const ShapeGeometry& box, const Vec3& origin, const Vec3& direction,
                                    float maxDistance) {
  return RayEnterBox(box, PrepareBoxRays(box, direction), origin, maxDistance);
}

Vec3 CapsuleAxis(const ShapeGeometry& capsule) {
  Vec3 local(0.0f);
  local[std::clamp(capsule.axis, 0, 2)] = 1.0f;
  return capsule.rotation * local;
}

std::optional<RayEntry> RayEnterCapsule(const ShapeGeometry& capsule, const Vec3& origin, const Vec3& direction,
                                        float maxDistance) {
  const Vec3 axis = CapsuleAxis(capsule);
  const Vec3 a = capsule.center - axis * capsule.halfSegment;
  const Vec3 offset = origin - a;
  const float length = 2.0f * capsule.halfSegment;
  const float r2 = capsule.radius * capsule.radius;
  // Inside: the origin is within radius of the segment.
  const float along = std::clamp(glm::dot(offset, axis), 0.0f, length);
  // The origin's offset from the nearest point of the core segment; its squared length against r2
  // decides whether the ray starts inside.
  const Vec3 fromSegment = offset - axis * along;
  if (glm::dot(fromSegment, fromSegment) <= r2) return std::nullopt;

  std::optional<RayEntry> best;
  // The side of the cylinder between the caps.
  const Vec3 dPerp = direction - axis * glm::dot(direction, axis);
  // With the parts along the axis removed, the cylinder side becomes a circle in a plane, and qa,
  // qb and qc are the terms of its quadratic.
  const Vec3 oPerp = offset - axis * glm::dot(offset, axis);
  const float qa = glm::dot(dPerp, dPerp);
  // A ray nearly parallel to the axis would divide by almost zero below; it can only come in
  // through a cap, so the side is skipped.
  if (qa > 1e-12f && length > 0.0f) {
    const float qb = glm::dot(oPerp, dPerp);
    const float qc = glm::dot(oPerp, oPerp) - r2;
    const float discriminant = qb * qb - qa * qc;
    // qc > 0 asks for an origin outside the endless cylinder. One within it but outside the
    // capsule lies beyond an end and meets a cap first.
    if (discriminant >= 0.0f && qc > 0.0f && qb < 0.0f) {
      const float t = (-qb - std::sqrt(discriminant)) / qa;
      // How far along the segment the hit lies; outside 0..length the endless cylinder was hit
      // where the capsule has no side.
      const float s = glm::dot(offset + direction * t, axis);
      if (t <= maxDistance && s >= 0.0f && s <= length) {
        const Vec3 hit = offset + direction * t;
        best = RayEntry{t, SafeNormalize(hit - axis * s)};
      }
    }
  }
  // The two hemispherical caps.
  for (const Vec3& capCenter : {a, a + axis * length}) {
    // Whole spheres can stand in for the half caps: their inner halves lie inside the capsule, so
    // a ray from outside is never stopped there before it has crossed the real surface.
    auto cap = RayEnterSphere(capCenter, capsule.radius, origin, direction, maxDistance);
    if (cap && (!best || cap->distance < best->distance)) best = cap;
  }
  return best;
}

Vec3 ClosestPointOnBox(const ShapeGeometry& box, const Vec3& point) {
  const Quat toLocal = glm::conjugate(box.rotation);
  const Vec3 local = toLocal * (point - box.center);
  const Vec3 clamped = glm::clamp(local, -box.halfExtents, box.halfExtents);
  // An inside point is returned as it came, not turned into the box's frame and back, which could
  // shift it by rounding.
  if (clamped == local) return point;
  return box.center + box.rotation * clamped;
}

Vec3 ClosestPointOnBall(const Vec3& center, float radius, const Vec3& point) {
  const Vec3 offset = point - center;
  const float distance = glm::length(offset);
  // For a radius of zero or more this also catches a point at the centre, so the division below
  // never sees a zero distance.
  if (distance <= radius) return point;
  return center + offset * (radius / distance);
}

Vec3 ClosestPointOnCapsule(const ShapeGeometry& capsule, const Vec3& point) {
  const Vec3 axis = CapsuleAxis(capsule);
  const float along = std::clamp(glm::dot(point - capsule.center, axis), -capsule.halfSegment, capsule.halfSegment);
  return ClosestPointOnBall(capsule.center + axis * along, capsule.radius, point);
}

}  // namespace

BoxRays PrepareBoxRays(const ShapeGeometry& box, const Vec3& direction) {
  BoxRays rays;
  // The conjugate undoes a rotation only for a unit quaternion, so box.rotation must be
  // normalised.
  rays.toLocal = glm::conjugate(box.rotation);
  rays.direction = rays.toLocal * direction;
  for (int axis = 0; axis < 3; ++axis) {
    // The 0 is a placeholder, not a usable inverse: RayEnterBoxFace tests the direction for zero
    // before it reads this.
    rays.inverse[axis] = rays.direction[axis] == 0.0f ? 0.0f : 1.0f / rays.direction[axis];
  }
  return rays;
}

std::optional<RayEntry> RayEnterBox(const ShapeGeometry& box, const BoxRays& rays, const Vec3& origin,
                                    float maxDistance) {
  const auto face = RayEnterBoxFace(box, rays, origin, maxDistance);
  if (!face) return std::nullopt;
  return RayEntry{face->distance, BoxFaceNormal(box, face->axis, face->sign)};
}

Vec3 BoxFaceNormal(const ShapeGeometry& box, int axis, float sign) {
  Vec3 localNormal(0.0f);
  localNormal[axis] = sign;
  return box.rotation * localNormal;
}

std::optional<BoxFaceEntry> RayEnterBoxFace(const ShapeGeometry& box, const BoxRays& rays, const Vec3& origin,
                                            float maxDistance) {
  const Vec3 o = rays.toLocal * (origin - box.center);
  const Vec3& d = rays.direction;
  const Vec3& h = box.halfExtents;
  if (std::abs(o.x) <= h.x && std::abs(o.y) <= h.y && std::abs(o.z) <= h.z) return std::nullopt;
  // Slabs: the ray enters the box at the latest of the three entries.
  float enter = -std::numeric_limits<float>::infinity();
  float exit = maxDistance;
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to this pair of faces, the ray is either outside them for its whole length or not
    // limited by them at all.
    if (d[axis] == 0.0f) {
      if (std::abs(o[axis]) > h[axis]) return std::nullopt;
      continue;
    }
    const float inverse = rays.inverse[axis];
    // With h = 1, o = -3 and d = 1, near is 2 and far is 4, through the negative face. With o = 3
    // and d = -1 they come out as 4 and 2, so they are swapped and the positive face is the entry.
    float near = (-h[axis] - o[axis]) * inverse;
    float far = (h[axis] - o[axis]) * inverse;
    float sign = -1.0f;
    if (near > far) {
      std::swap(near, far);
      sign = 1.0f;
    }
    // The entry only moves on: once past the exit (or maxDistance) it misses.
    if (near > exit) return std::nullopt;
    // On a tie, as when a ray meets an edge exactly, the lower axis keeps the entry.
    if (near > enter) {
      enter = near;
      enterAxis = axis;
      enterSign = sign;
    }
    exit = std::min(exit, far);
  }
  // No axis was entered when the direction is all zero; a negative entry means the box lies behind
  // the origin.
  if (enterAxis < 0 || enter < 0.0f || enter > exit) return std::nullopt;
  return BoxFaceEntry{enter, enterAxis, enterSign};
}

std::optional<RayEntry> RayEnterShape(const ShapeGeometry& shape, const Vec3& origin, const Vec3& direction,
                                      float maxDistance) {
  switch (shape.kind) {
    case ShapeKind::Box:
      return RayEnterBox(shape, origin, direction, maxDistance);
    case ShapeKind::Sphere:
      return RayEnterSphere(shape.center, shape.radius, origin, direction, maxDistance);
    case ShapeKind::Capsule:
      return RayEnterCapsule(shape, origin, direction, maxDistance);
  }
  return std::nullopt;
}

Vec3 ClosestPointOnShape(const ShapeGeometry& shape, const Vec3& point) {
  switch (shape.kind) {
    case ShapeKind::Box:
      return ClosestPointOnBox(shape, point);
    case ShapeKind::Sphere:
      return ClosestPointOnBall(shape.center, shape.radius, point);
    case ShapeKind::Capsule:
      return ClosestPointOnCapsule(shape, point);
  }
  return point;
}

Aabb ShapeBounds(const ShapeGeometry& shape) {
  // Already right for a sphere; the other two kinds overwrite it.
  Vec3 extent(shape.radius);
  if (shape.kind == ShapeKind::Box) {
    const Mat4 basis = glm::mat4_cast(shape.rotation);
    for (int row = 0; row < 3; ++row) {
      extent[row] = 0.0f;
      for (int column = 0; column < 3; ++column) {
        // Each local axis adds the world reach of its half extent; glm indexes column first. Half
        // extents (2, 1, 1) turned 90 degrees about z give a world extent of (1, 2, 1).
        extent[row] += std::abs(basis[column][row]) * shape.halfExtents[column];
      }
    }
  } else if (shape.kind == ShapeKind::Capsule) {
    const Vec3 axis = CapsuleAxis(shape);
    // The reach of the core segment on each world axis, widened by the radius on all sides.
    extent = glm::abs(axis) * shape.halfSegment + Vec3(shape.radius);
  }
  return Aabb{shape.center - extent, shape.center + extent};
}

}  // namespace engine

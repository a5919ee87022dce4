// The world-space shape of one collider, with node scale already applied,
// and the exact geometric tests that the queries run on it.
#pragma once

#include <optional>

#include "engine/math/math.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule };

struct ShapeGeometry {
  ShapeKind kind = ShapeKind::Box;
  Vec3 center{0.0f};             // world position of the shape's centre
  Quat rotation = IdentityQuat();  // world rotation of the shape's axes
  Vec3 halfExtents{0.5f};        // box: half the size along each local axis, world units
  float radius = 0.5f;           // sphere and capsule, world units
  float halfSegment = 0.0f;      // capsule: half the distance between its cap centres
  int axis = 1;                  // capsule: local axis of its length, 0 = x, 1 = y, 2 = z

  friend bool operator==(const ShapeGeometry&, const ShapeGeometry&) = default;
};

struct RayEntry {
  float distance = 0.0f;  // along the normalised ray direction, world units
  Vec3 normal{0.0f};      // outward surface normal at the entry point
};

// Where a ray from `origin` along the normalised `direction` enters the
// shape within `maxDistance`. A ray that starts inside the shape does not
// enter it and gives nothing.
std::optional<RayEntry> RayEnterShape(const ShapeGeometry& shape, const Vec3& origin, const Vec3& direction,
                                      float maxDistance);

// A box's side of many rays of one direction, worked out once: the turn
// into the box's frame and the direction there. RayEnterBox with it gives
// exactly what RayEnterShape gives for each of those rays.
struct BoxRays {
  Quat toLocal = IdentityQuat();
  Vec3 direction{0.0f};  // in the box's frame
  Vec3 inverse{0.0f};    // 1 / direction, per axis (0 where it is 0)
};
BoxRays PrepareBoxRays(const ShapeGeometry& box, const Vec3& direction);
std::optional<RayEntry> RayEnterBox(const ShapeGeometry& box, const BoxRays& rays, const Vec3& origin,
                                    float maxDistance);
// The same entry with the face it crosses instead of the face's normal, for
// a caller that needs the normal of only a few of many rays.
struct BoxFaceEntry {
  float distance = 0.0f;
  int axis = 0;       // of the box's own frame
  float sign = 1.0f;  // which of the two faces across that axis
};
std::optional<BoxFaceEntry> RayEnterBoxFace(const ShapeGeometry& box, const BoxRays& rays, const Vec3& origin,
                                            float maxDistance);
// The outward normal of a box's face, in the world.
Vec3 BoxFaceNormal(const ShapeGeometry& box, int axis, float sign);

// The point of the shape (surface or inside) nearest to `point`; the point
// itself when it lies inside.
Vec3 ClosestPointOnShape(const ShapeGeometry& shape, const Vec3& point);

struct Aabb {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
};

// The world-axis box around the shape.
Aabb ShapeBounds(const ShapeGeometry& shape);

}  // namespace engine

// A rope particle (a small sphere) against one collider's world shape.
#pragma once

#include <optional>

#include "engine/math/math.h"
#include "engine/physics/shape_geometry.h"

namespace engine {

struct ParticleShapeContact {
  Vec3 point{0.0f};     // nearest point of the shape's surface, world units
  Vec3 normal{0.0f};    // outward surface normal there
  Vec3 resolved{0.0f};  // where the particle's centre just touches the surface
};

// Nothing when a particle of `radius` at `position` does not touch the
// shape. A particle whose centre lies inside is pushed out through the
// nearest face (box) or straight away from the core (sphere, capsule).
std::optional<ParticleShapeContact> TouchShape(const ShapeGeometry& shape, const Vec3& position, float radius);

}  // namespace engine

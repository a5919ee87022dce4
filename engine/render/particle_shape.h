// Where a new particle starts and which way it flies, drawn from an
// emitter shape (see ParticleShape) in the system's local space.
#pragma once

#include "engine/math/math.h"
#include "engine/render/particle.h"

namespace engine {

class Random;

struct EmissionStart {
  Vec3 position{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// `angleDegrees` is the cone's spread from its +z axis; `radius` is the
// sphere's radius or the cone's base radius, world units.
EmissionStart SampleShape(ParticleShape shape, float angleDegrees, float radius, Random& random);

}  // namespace engine

// The plain data of the rope simulation: particles, the constraints between
// them and the contacts that the solver reports.
#pragma once

#include "engine/math/math.h"

namespace engine {

struct RopeParticle {
  Vec3 position{0.0f};          // world units
  Vec3 previousPosition{0.0f};  // at the start of the last substep, world units
  float inverseMass = 1.0f;     // 1 / kg; 0 holds the particle where it is put
  float radius = 0.05f;         // world units
};

// Keeps two particles `restLength` world units apart.
struct RopeDistanceConstraint {
  int first = 0;   // solver particle indices
  int second = 0;
  float restLength = 0.0f;
};

// Keeps a particle within `maxLength` world units of a held particle: the
// length of rope between them. It stops a heavy load from stretching the
// rope, which plain distance constraints resolve only slowly.
struct RopeTether {
  int anchor = 0;  // solver particle index of the held particle
  int particle = 0;
  float maxLength = 0.0f;
};

// One particle touching one rope collider during a solver step.
struct RopeContact {
  int particle = -1;  // solver particle index (RopeSolver::ParticleActor)
  int collider = -1;  // rope collider index (RopeColliderRegistry::Entry)
  Vec3 point{0.0f};   // nearest point of the collider's surface, world units
  Vec3 normal{0.0f};  // from the collider towards the particle
};

}  // namespace engine

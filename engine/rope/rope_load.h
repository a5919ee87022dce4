// Couples a rope's end particle with the rigid body hanging from it, both
// ways, once per solver step:
//   Begin  the particle takes the place and velocity of the body's anchor
//          and weighs what the body weighs, so the rope's constraints move
//          it (and the rest of the rope) as they would move the body;
//   End    the body gets the velocity change that gives it the particle's
//          final velocity once the physics step has added gravity. The next
//          Begin puts the particle back on the anchor, so whatever the body
//          drifted from the rope is pulled back through the constraints.
// A kinematic body is not pulled: it holds the particle at its anchor.
// Only the body's motion along the world axes is coupled, not its turning.
#pragma once

#include "engine/math/math.h"
#include "engine/rope/rope_particles.h"

namespace engine {

class Rigidbody;

class RopeLoadCoupling {
 public:
  void Begin(RopeParticle& particle, const Rigidbody& body, const Vec3& localAnchor, float substepSeconds);
  // `seconds`: the whole step, as the physics will integrate it.
  void End(const RopeParticle& particle, Rigidbody& body, const Vec3& gravity, float seconds) const;

 private:
  Vec3 bodyVelocity_{0.0f};     // world units per second, at Begin
  float substepSeconds_ = 0.0f;
  bool pulled_ = false;         // the body was dynamic at Begin
};

}  // namespace engine

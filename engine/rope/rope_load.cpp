/*
 * Carries velocity between a rope's end particle and its load body, expressed on the particle as
 * the gap between current and previous position.
 */
#include "engine/rope/rope_load.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

constexpr float kLightestBody = 1e-4f;  // kg, as the physics takes it

}  // namespace

void RopeLoadCoupling::Begin(RopeParticle& particle, const Rigidbody& body, const Vec3& localAnchor,
                             float substepSeconds) {
  const Vec3 anchor = body.GetNode().TransformPoint(localAnchor);
  pulled_ = !body.isKinematic;
  substepSeconds_ = substepSeconds;
  bodyVelocity_ = pulled_ ? body.Velocity() : Vec3(0.0f);
  particle.position = anchor;
  // At 2 units per second and a 0.01 second substep, the previous position lies 0.02 behind the
  // anchor.
  particle.previousPosition = anchor - bodyVelocity_ * substepSeconds;
  particle.inverseMass = pulled_ ? 1.0f / std::max(body.mass, kLightestBody) : 0.0f;
}

void RopeLoadCoupling::End(const RopeParticle& particle, Rigidbody& body, const Vec3& gravity, float seconds) const {
  if (!pulled_ || body.isKinematic || substepSeconds_ <= 0.0f) return;
  const Vec3 wanted = (particle.position - particle.previousPosition) / substepSeconds_;
  // Gravity still to come is counted in: from -1 with gravity -10 over 0.02 seconds this is -1.2,
  // so a wanted -1 adds 0.2.
  const Vec3 coming = bodyVelocity_ + (body.useGravity ? gravity * seconds : Vec3(0.0f));
  body.AddForce(wanted - coming, ForceMode::VelocityChange);
}

}  // namespace engine

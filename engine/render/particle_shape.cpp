#include "engine/render/particle_shape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

EmissionStart SampleSphere(float radius, Random& random) {
  // Uniform over directions; the cube root spreads starts evenly through the ball.
  const float z = random.Range(-1.0f, 1.0f);
  const float phi = random.Range(0.0f, kTwoPi);
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  const Vec3 direction(ring * std::cos(phi), ring * std::sin(phi), z);
  const float distance = radius * std::cbrt(random.Range(0.0f, 1.0f));
  return {direction * distance, direction};
}

EmissionStart SampleCone(float angleDegrees, float radius, Random& random) {
  // A point on the base disc; the farther out it is, the more its direction
  // leans away from the axis, so the particles fan out like a cone.
  const float phi = random.Range(0.0f, kTwoPi);
  const float fraction = std::sqrt(random.Range(0.0f, 1.0f));
  const float tilt = glm::radians(std::clamp(angleDegrees, 0.0f, 90.0f)) * fraction;
  const Vec3 outwards(std::cos(phi), std::sin(phi), 0.0f);
  const Vec3 direction = outwards * std::sin(tilt) + kForward * std::cos(tilt);
  return {outwards * (radius * fraction), glm::normalize(direction)};
}

}  // namespace

EmissionStart SampleShape(ParticleShape shape, float angleDegrees, float radius, Random& random) {
  const float safeRadius = std::max(radius, 0.0f);
  return shape == ParticleShape::Sphere ? SampleSphere(safeRadius, random)
                                        : SampleCone(angleDegrees, safeRadius, random);
}

}  // namespace engine

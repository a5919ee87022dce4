#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kEpsilon = 1e-6f;

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod of a value just below 0 can round up to exactly 360.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

}  // namespace

Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat QuatFromEuler(const Vec3& degrees) {
  return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 EulerFromQuat(const Quat& rotation) {
  // With R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] = sin y cos x,
  // R[2][2] = cos y cos x, R[1][0] = cos x sin z, R[1][1] = cos x cos z
  // (row, column). glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float r12 = m[2][1];
  const float sinX = std::clamp(-r12, -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  if (std::fabs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: z and y turn about the same axis; put it all in y.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

float UnsignedAngle(const Vec3& a, const Vec3& b) {
  const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (lengths < 1e-15f) return 0.0f;
  const float cosine = std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

Vec3 SafeNormalize(const Vec3& v) {
  const float length = glm::length(v);
  if (length < kEpsilon) return Vec3(0.0f);
  return v / length;
}

Vec3 HeadingDirection(float degrees) {
  const float radians = glm::radians(degrees);
  return {std::sin(radians), 0.0f, std::cos(radians)};
}

Vec3 Reflect(const Vec3& direction, const Vec3& normal) {
  return direction - 2.0f * glm::dot(direction, normal) * normal;
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
  Quat target = b;
  if (glm::dot(a, b) < 0.0f) target = -b;
  return glm::normalize(glm::slerp(a, target, t));
}

}  // namespace engine

// Vectors, quaternions and the angle conventions of the engine's world.
//
// y is up, +z forward, +x right. Euler angles are degrees applied z first,
// then x, then y (q = qy * qx * qz); reading them back gives each in [0, 360).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

inline Quat IdentityQuat() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation from Euler angles in degrees (z, then x, then y).
Quat QuatFromEuler(const Vec3& degrees);

// Euler angles in degrees, each in [0, 360), of a rotation.
Vec3 EulerFromQuat(const Quat& rotation);

// Rotation of `degrees` about `axis` (need not be normalised).
Quat AngleAxis(float degrees, const Vec3& axis);

// Unsigned angle between two vectors in degrees, 0..180; 0 when either is
// (nearly) zero.
float UnsignedAngle(const Vec3& a, const Vec3& b);

// Normalised vector, or zero for a (nearly) zero one.
Vec3 SafeNormalize(const Vec3& v);

// Ground direction of a heading in degrees: (sin a, 0, cos a).
Vec3 HeadingDirection(float degrees);

// Reflects `direction` about a surface with normal `normal`.
Vec3 Reflect(const Vec3& direction, const Vec3& normal);

// Shortest-way spherical interpolation between two rotations.
Quat Slerp(const Quat& a, const Quat& b, float t);

}  // namespace engine

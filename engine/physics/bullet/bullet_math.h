// Conversions between the engine's vectors and Bullet's. Private to the
// physics module: no Bullet type leaves engine/physics.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/math/math.h"

namespace engine {

inline btVector3 ToBullet(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBullet(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBullet(const Vec3& position, const Quat& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vec3 FromBullet(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline Quat FromBullet(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace engine

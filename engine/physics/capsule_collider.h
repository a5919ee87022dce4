// A capsule collider: a cylinder with hemispherical caps along one local
// axis. `height` is the whole length, caps included; a height below twice
// the radius makes a sphere.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

template <typename T>
class ComponentType;

class CapsuleCollider : public Collider {
 public:
  static void Describe(ComponentType<CapsuleCollider>& type);

  float radius = 0.5f;  // world units before scale
  float height = 2.0f;  // world units before scale
  int direction = 1;    // local axis of the length: 0 = x, 1 = y, 2 = z

 protected:
  ShapeGeometry ScaledShape(const Vec3& scale) const override;
};

}  // namespace engine

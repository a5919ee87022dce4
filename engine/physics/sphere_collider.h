// A sphere collider; the largest axis of the node scale scales the radius.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

template <typename T>
class ComponentType;

class SphereCollider : public Collider {
 public:
  static void Describe(ComponentType<SphereCollider>& type);

  float radius = 0.5f;  // world units before scale

 protected:
  ShapeGeometry ScaledShape(const Vec3& scale) const override;
};

}  // namespace engine

// A box collider: `size` along the node's local axes, world units before scale.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

template <typename T>
class ComponentType;

class BoxCollider : public Collider {
 public:
  static void Describe(ComponentType<BoxCollider>& type);

  Vec3 size{1.0f};

 protected:
  ShapeGeometry ScaledShape(const Vec3& scale) const override;
};

}  // namespace engine

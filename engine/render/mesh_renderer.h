// A built-in shape, drawn with its material slots at its node's transform.
#pragma once

#include <string_view>
#include <utility>

#include "engine/assets/component_registry.h"
#include "engine/render/renderer.h"

namespace engine {

// The shapes are centred on the node, in world units before scaling:
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   height 2 along y, radius 0.5
//   Cylinder  height 2 along y, diameter 1
//   Plane     10 x 10 in the xz plane, facing +y
enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Plane };

template <typename E>
struct EnumNames;

template <>
struct EnumNames<PrimitiveShape> {
  static constexpr std::pair<std::string_view, PrimitiveShape> entries[] = {
      {"Box", PrimitiveShape::Box},           {"Sphere", PrimitiveShape::Sphere},
      {"Capsule", PrimitiveShape::Capsule},   {"Cylinder", PrimitiveShape::Cylinder},
      {"Plane", PrimitiveShape::Plane}};
};

class MeshRenderer : public Renderer {
 public:
  static void Describe(ComponentType<MeshRenderer>& type);

  PrimitiveShape primitive = PrimitiveShape::Box;
};

}  // namespace engine

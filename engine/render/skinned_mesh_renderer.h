// A mesh bent by a skeleton: the renderer reads the bones' world transforms
// each frame. The mesh data itself comes with the character's model.
#pragma once

#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/node.h"
#include "engine/render/renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  static void Describe(ComponentType<SkinnedMeshRenderer>& type);

  // The skeleton's bones, in the order of the mesh's bone indices.
  std::vector<Ref<Node>> bones;
  // The bone the mesh's bounds follow.
  Ref<Node> rootBone;
};

}  // namespace engine

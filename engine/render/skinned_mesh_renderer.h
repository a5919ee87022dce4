// A mesh bent by a skeleton. Its mesh is a set of rigid pieces, each a
// built-in shape bound wholly to one bone: the renderer places every piece
// by its bone's world transform each frame, so the mesh follows whatever
// moves the bones (an animation, or the limp body of a ragdoll).
#pragma once

#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/node.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace engine {

// One piece of a skinned mesh, placed in the space of its bone.
struct SkinnedPiece {
  int bone = 0;  // index into the renderer's bone array
  PrimitiveShape shape = PrimitiveShape::Capsule;
  Mat4 offset{1.0f};  // bone space: translation x rotation x scale
};

class SkinnedMeshRenderer : public Renderer {
 public:
  static void Describe(ComponentType<SkinnedMeshRenderer>& type);

  // The skeleton's bones, in the order of the pieces' bone indices. A piece
  // whose bone is missing (empty, inactive or past the end) is not drawn.
  std::vector<Ref<Node>> bones;
  // The bone the mesh's bounds follow.
  Ref<Node> rootBone;
  std::vector<SkinnedPiece> pieces;
};

}  // namespace engine

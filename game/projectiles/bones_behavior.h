// Hands this node's skinned mesh the skeleton of another mesh.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace game {

class BonesBehavior : public engine::Component {
 public:
  static void Describe(engine::ComponentType<BonesBehavior>& type);
  void Awake() override;

  // The mesh whose bones this node's mesh takes over.
  engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
};

}  // namespace game

#include "game/projectiles/bones_behavior.h"

#include <algorithm>

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"

namespace game {

void BonesBehavior::Describe(engine::ComponentType<BonesBehavior>& type) {
  type.Field("skinnedMeshRenderer", &BonesBehavior::skinnedMeshRenderer);
}

void BonesBehavior::Awake() {
  auto* own = GetNode().GetComponent<engine::SkinnedMeshRenderer>();
  if (!own || !skinnedMeshRenderer) return;
  // As long as the mesh's own bone array, filled from the other skeleton
  // in order; a shorter skeleton leaves the rest empty.
  std::vector<engine::Ref<engine::Node>> bones(own->bones.size());
  const std::size_t shared = std::min(bones.size(), skinnedMeshRenderer->bones.size());
  std::copy_n(skinnedMeshRenderer->bones.begin(), shared, bones.begin());
  own->bones = std::move(bones);
}

}  // namespace game

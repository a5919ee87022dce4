#include "engine/ragdoll/ragdoll_rig.h"

#include "engine/assets/field_codecs.h"

namespace engine {

void RagdollRig::Describe(ComponentType<RagdollRig>& type) {
  type.Field("state", &RagdollRig::state)
      .Field("mode", &RagdollRig::mode)
      .Field("pinWeight", &RagdollRig::pinWeight)
      .Field("muscleWeight", &RagdollRig::muscleWeight);
}

}  // namespace engine

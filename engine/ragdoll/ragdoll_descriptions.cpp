// The authored fields of the ragdoll components.
#include "engine/assets/field_codecs.h"
#include "engine/ragdoll/ragdoll_rig.h"

namespace engine {

void RagdollRig::Describe(ComponentType<RagdollRig>& type) {
  type.Field("state", &RagdollRig::state)
      .Field("mode", &RagdollRig::mode)
      .Field("pinWeight", &RagdollRig::pinWeight)
      .Field("muscleWeight", &RagdollRig::muscleWeight)
      .Field("poseRoot", &RagdollRig::poseRoot);
}

}  // namespace engine

/*
 * Enters the rig class in the component registry, keyed by the string RagdollRig.
 */
#include "engine/ragdoll/register_ragdoll_components.h"

#include "engine/assets/component_registry.h"
#include "engine/ragdoll/ragdoll_rig.h"

namespace engine {

void RegisterRagdollComponents(ComponentRegistry& registry) { registry.Register<RagdollRig>("RagdollRig"); }

}  // namespace engine

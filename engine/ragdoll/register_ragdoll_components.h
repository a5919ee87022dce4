// Registers the ragdoll components under their content names.
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterRagdollComponents(ComponentRegistry& registry);

}  // namespace engine

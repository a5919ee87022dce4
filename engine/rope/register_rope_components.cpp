/*
 * Ties each rope component type, the drawing one included, to the name content asks for it by; a
 * new rope component needs its own line.
 */
#include "engine/rope/register_rope_components.h"

#include "engine/assets/component_registry.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_collider.h"
#include "engine/rope/rope_line.h"
#include "engine/rope/rope_solver.h"

namespace engine {

void RegisterRopeComponents(ComponentRegistry& registry) {
  registry.Register<RopeSolver>("RopeSolver");
  registry.Register<Rope>("Rope");
  registry.Register<RopeCollider>("RopeCollider");
  registry.Register<RopeLine>("RopeLine");
}

}  // namespace engine

// Registers the rope components under their content names: RopeSolver,
// Rope (its control point format is in rope_field_codecs.h) and
// RopeCollider (no fields).
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterRopeComponents(ComponentRegistry& registry);

}  // namespace engine

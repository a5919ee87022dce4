// Registration of every component type of the game, so content files can
// name them.
#pragma once

#include "engine/assets/component_registry.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game

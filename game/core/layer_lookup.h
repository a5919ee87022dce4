// Physics layers looked up by name, through the project settings of the
// content the game runs on.
#pragma once

#include <string>
#include <string_view>

namespace game {

// The name of a layer number ("" when unnamed or without settings).
std::string LayerToName(int layer);
// Whether a layer number carries this name.
bool LayerIsNamed(int layer, std::string_view name);

}  // namespace game

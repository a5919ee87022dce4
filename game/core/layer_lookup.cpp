/*
 * Reads layer names from the current content's project settings, and keeps an empty name from
 * matching an unnamed layer.
 */
#include "game/core/layer_lookup.h"

#include "engine/assets/content.h"

namespace game {

std::string LayerToName(int layer) {
  engine::ContentLibrary* content = engine::ContentLibrary::Current();
  return content ? content->Settings().LayerToName(layer) : std::string();
}

bool LayerIsNamed(int layer, std::string_view name) { return !name.empty() && LayerToName(layer) == name; }

}  // namespace game

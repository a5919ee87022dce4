// Registers the user interface with content loading: its component types
// by name, and the "sprite" asset kind.
#pragma once

namespace engine {

class ComponentRegistry;
class ContentLibrary;

void RegisterUiComponents(ComponentRegistry& registry);
void RegisterUiAssetKinds(ContentLibrary& library);

}  // namespace engine

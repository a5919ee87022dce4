// Registers the rendering module with content loading: its component types
// by name and, given a library, the "material" asset kind.
#pragma once

namespace engine {

class ComponentRegistry;
class ContentLibrary;

void RegisterRenderComponents(ComponentRegistry& registry, ContentLibrary* library = nullptr);

}  // namespace engine

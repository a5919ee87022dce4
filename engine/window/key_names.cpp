#include "engine/window/key_names.h"

#include <SDL2/SDL_keyboard.h>

namespace engine {

std::optional<std::string> CanonicalKeyName(const std::string& name) {
  // SDL's name tables are static: no SDL_Init is needed.
  const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
  if (key == SDLK_UNKNOWN) return std::nullopt;
  return std::string(SDL_GetKeyName(key));
}

}  // namespace engine

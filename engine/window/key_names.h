// The names of keyboard keys as the window's input reports them ("P",
// "Escape", "Space", "F1"...): SDL's key names.
#pragma once

#include <optional>
#include <string>

namespace engine {

// The name the input reports for the key `name` names, in any letter case
// ("p" gives "P"); nothing when no key has that name.
std::optional<std::string> CanonicalKeyName(const std::string& name);

}  // namespace engine

// The names of keyboard keys as the window's input reports them ("P",
// "Escape", "Space", "F1"...), without the window: a script names keys
// before, or without, any window opening.
#pragma once

#include <optional>
#include <string>

namespace engine {

// The name the input reports for the key `name` names, in any letter case
// ("p" gives "P"); nothing when no key has that name. One printable
// character names its own key; longer names are the one-word key names
// the window reports (the keys a script can give in one word).
std::optional<std::string> CanonicalKeyName(const std::string& name);

}  // namespace engine

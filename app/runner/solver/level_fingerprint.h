// A fingerprint of what a level plays with: its level file, every template
// it instantiates (followed through nested templates), the weapons the
// throw manager spawns and the project settings, with the components that
// only draw (renderers, cameras, interface pieces, particles) left out, so
// a new look does not count as a new level. The solver's stored results
// are keyed on it.
#pragma once

#include <string>
#include <vector>

namespace app::solver {

// 16 hex digits; "missing" when the level file is not found. `roots` are
// content folders, earlier ones winning, as the game reads them.
std::string LevelFingerprint(const std::vector<std::string>& roots, int level);

}  // namespace app::solver

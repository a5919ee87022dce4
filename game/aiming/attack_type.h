// The kind of one throw. A level's weapon queue is a list of them; weapon
// templates and icon sprites are indexed by it.
#pragma once

#include <vector>

namespace game {

enum class AttackType { Sickle = 0, Poison = 1, RPG = 2 };

using WeaponQueue = std::vector<AttackType>;

}  // namespace game

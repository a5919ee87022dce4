// Content may name weapon kinds: "attackType": ["Sickle", "RPG"].
#pragma once

#include <string_view>
#include <utility>

#include "engine/assets/field_codecs.h"
#include "game/aiming/attack_type.h"

// Gives content a readable name for each weapon kind; a kind added to the enum needs its own entry
// here as well.
template <>
struct engine::EnumNames<game::AttackType> {
  static constexpr std::pair<std::string_view, game::AttackType> entries[] = {
      {"Sickle", game::AttackType::Sickle}, {"Poison", game::AttackType::Poison}, {"RPG", game::AttackType::RPG}};
};

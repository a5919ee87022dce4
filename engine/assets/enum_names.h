// Enum owners may name their enumerators, so that content files can write
// the name instead of the number ("attackType": ["Sickle", "RPG"]):
//
//   template <> struct engine::EnumNames<AttackType> {
//     static constexpr std::pair<std::string_view, AttackType> entries[] = {
//         {"Sickle", AttackType::Sickle}, {"Poison", AttackType::Poison}, {"RPG", AttackType::RPG}};
//   };
//
// An enum without a specialisation is read from its number only.
#pragma once

#include <string_view>
#include <utility>

namespace engine {

template <typename E>
struct EnumNames {};

}  // namespace engine

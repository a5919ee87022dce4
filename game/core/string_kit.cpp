/*
 * Joins strings by appending to one result; an empty vector gives "".
 */
#include "game/core/string_kit.h"

namespace game {

std::string StringKit::SpliceStr(const std::vector<std::string>& strA) {
  std::string text;
  for (const std::string& part : strA) text += part;
  return text;
}

}  // namespace game

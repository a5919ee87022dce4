#pragma once

#include <string>
#include <vector>

namespace game {

class StringKit {
 public:
  // The elements joined in order, without separators.
  static std::string SpliceStr(const std::vector<std::string>& strA);
};

}  // namespace game

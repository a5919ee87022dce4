// The stored solver results of the shipped levels,
// tests/fixtures/walkthroughs/solutions.txt: one `ricochet --solve` line a
// level, written by scripts/solve-levels.sh.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace app::testing {

inline constexpr int kShippedLevels = 30;

using SolveFields = std::map<std::string, std::string>;

inline std::string SolutionsTablePath() {
  return std::string(RICOCHET_SOURCE_DIR) + "/tests/fixtures/walkthroughs/solutions.txt";
}

// The fields of a solve line by name ("level", "result", "headings", ...).
inline SolveFields ParseSolveLine(const std::string& line) {
  SolveFields fields;
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    const std::size_t equals = word.find('=');
    if (equals != std::string::npos) fields[word.substr(0, equals)] = word.substr(equals + 1);
  }
  return fields;
}

// The table's rows by level.
inline std::map<int, SolveFields> ReadSolutionsTable() {
  std::map<int, SolveFields> rows;
  std::ifstream file(SolutionsTablePath());
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("solve: ", 0) != 0) continue;
    SolveFields fields = ParseSolveLine(line);
    rows[std::stoi(fields["level"])] = std::move(fields);
  }
  return rows;
}

}  // namespace app::testing

// The rules the thirty shipped levels are designed to, checked from the
// solver's stored results (tests/fixtures/walkthroughs/solutions.txt) and
// the level files: every level won, stars set from the fewest throws, many
// ricochet wins, a falling share of winning headings.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/solutions_table_support.h"

namespace app {
namespace {

using testing::kShippedLevels;
using testing::ReadSolutionsTable;
using testing::SolveFields;

nlohmann::json LevelController(int level) {
  std::ifstream file(std::string(RICOCHET_SOURCE_DIR) + "/content/Levels/Level" + std::to_string(level) + ".json");
  const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
  if (json.is_object() && json.contains("components")) {
    for (const nlohmann::json& component : json["components"]) {
      if (component.value("type", "") == "LevelController") return component;
    }
  }
  return nlohmann::json::object();
}

double Share(const SolveFields& row) {
  const std::string headings = row.at("headings");
  const std::size_t slash = headings.find('/');
  return std::stod(headings.substr(0, slash)) / std::stod(headings.substr(slash + 1));
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

class LevelRules : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kShippedLevels)) << "every level needs a row";
    for (const auto& [level, row] : rows) {
      ASSERT_EQ(row.at("result"), "won") << "level " << level << " is not won by the solver";
    }
  }
  int Count(const std::string& field, const std::string& value) const {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                          [&](const auto& entry) { return entry.second.at(field) == value; }));
  }

  std::map<int, SolveFields> rows = ReadSolutionsTable();
};

TEST_F(LevelRules, ThreeStarsForTheFewestThrowsTwoForOneMoreAndNoMoreThanTwoSpare) {
  for (const auto& [level, row] : rows) {
    const int fewest = std::stoi(row.at("throws"));
    const int given = std::stoi(row.at("given"));
    const nlohmann::json controller = LevelController(level);
    EXPECT_EQ(controller.value("star3Num", -100), given - fewest) << "level " << level;
    // With no throw to spare there is no "one more": two stars then need
    // nothing more than three do.
    EXPECT_EQ(controller.value("star2Num", -100), std::max(0, given - fewest - 1)) << "level " << level;
    EXPECT_LE(given, fewest + 2) << "level " << level;
    EXPECT_EQ(row.at("stars"), "3") << "level " << level;
  }
}

TEST_F(LevelRules, AtLeastTwelveLevelsNeedARicochet) { EXPECT_GE(Count("bounce", "yes"), 12); }

TEST_F(LevelRules, WinningHeadingsGetScarcerAsTheLevelsGoOn) {
  std::vector<double> first;
  std::vector<double> last;
  for (const auto& [level, row] : rows) {
    if (level <= 10) first.push_back(Share(row));
    if (level >= 21) last.push_back(Share(row));
  }
  EXPECT_LE(Median(last), Median(first) / 3.0) << "median share of winning headings, levels 1-10 against 21-30";
}

}  // namespace
}  // namespace app

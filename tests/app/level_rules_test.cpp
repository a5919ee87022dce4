// The rules the thirty shipped levels are designed to, checked from the
// solver's stored results (tests/fixtures/walkthroughs/solutions.txt) and
// the level files: every level won, stars set from the fewest throws, few
// tap wins, many ricochet wins, a falling share of winning headings, every
// mechanic shown and needed, new weapons only after the panel announces them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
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

std::set<std::string> Names(const std::string& list) {
  std::set<std::string> names;
  std::istringstream parts(list);
  for (std::string name; std::getline(parts, name, ',');) {
    if (name != "-") names.insert(name);
  }
  return names;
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

TEST_F(LevelRules, AtMostThreeTapWinsAllAmongTheFirstLessons) {
  EXPECT_LE(Count("tap", "yes"), 3);
  for (const auto& [level, row] : rows) {
    if (row.at("tap") == "yes") {
      EXPECT_LE(level, 5) << "level " << level << " is won by a tap";
    }
  }
}

TEST_F(LevelRules, WinningHeadingsGetScarcerAsTheLevelsGoOn) {
  std::vector<double> first;
  std::vector<double> last;
  for (const auto& [level, row] : rows) {
    if (level <= 10) first.push_back(Share(row));
    if (level >= 21) last.push_back(Share(row));
  }
  EXPECT_LE(Median(last), Median(first) / 3.0) << "median share of winning headings, levels 1-10 against 21-30";
}

TEST_F(LevelRules, EveryMechanicAppearsInTwoLevelsAndIsNeededInOne) {
  const char* mechanics[] = {"bounce",     "rocket",      "flask",         "hostage",       "armoured", "barrel",
                             "gate",       "button-boom", "button-vanish", "falling-block", "rope",     "electric",
                             "moving-box", "breakable",   "walker-oneway", "walker-loop",   "bones"};
  for (const std::string mechanic : mechanics) {
    int appears = 0;
    int needed = 0;
    for (const auto& [level, row] : rows) {
      appears += Names(row.at("has")).count(mechanic) ? 1 : 0;
      needed += Names(row.at("needs")).count(mechanic) ? 1 : 0;
    }
    EXPECT_GE(appears, 2) << mechanic;
    // A bone swap only dresses a figure; no throw can depend on it.
    if (mechanic != "bones") {
      EXPECT_GE(needed, 1) << mechanic;
    }
  }
}

// Each level is built round a lesson: what it shows must be part of every
// way to win it, or a player can pass it without meeting the lesson. The
// first levels of a piece (the barrel at 7, the gate at 8, the hostage at 4)
// only show it; a later level asks for it.
TEST_F(LevelRules, EachLevelNeedsWhatItIsBuiltToTeach) {
  const std::map<int, std::set<std::string>> lessons = {
      {2, {"bounce"}},
      {5, {"bounce"}},
      {6, {"armoured"}},
      {9, {"button-boom"}},
      {10, {"bounce", "barrel"}},
      {11, {"flask"}},
      {12, {"button-vanish"}},
      {13, {"breakable"}},
      {14, {"rope", "falling-block"}},
      {15, {"button-vanish", "falling-block"}},
      {16, {"walker-oneway"}},
      {17, {"walker-loop"}},
      {18, {"moving-box"}},
      {19, {"electric"}},
      {20, {"flask", "armoured"}},
      {21, {"rocket"}},
      {22, {"bounce", "gate"}},
      {23, {"armoured", "barrel"}},
      {24, {"bounce", "hostage"}},
      {25, {"button-boom"}},
      {26, {"flask", "walker-loop"}},
      {27, {"bounce", "rope"}},
      {28, {"breakable", "button-vanish", "falling-block"}},
      {29, {"rocket", "electric"}},
      // The finale: the gate's three sickles for the armoured walker, a
      // bounce round the cover for the pair.
      {30, {"bounce", "gate", "armoured", "walker-oneway"}},
  };
  for (const auto& [level, lesson] : lessons) {
    const std::set<std::string> needs = Names(rows.at(level).at("needs"));
    for (const std::string& mechanic : lesson) {
      EXPECT_TRUE(needs.count(mechanic)) << "level " << level << " can be won without " << mechanic;
    }
  }
}

// The win panel announces a new weapon after levels 10 and 20, and its bar
// pictures show which: the flask after levels 1 to 10, the rocket after 11
// to 20. Each is first thrown in the stage after its announcement, none
// before.
TEST_F(LevelRules, NewWeaponsFirstAppearAfterThePanelsThatAnnounceThem) {
  std::map<std::string, int> firstLevel;
  for (int level = kShippedLevels; level >= 1; --level) {
    for (const nlohmann::json& kind : LevelController(level).value("attackType", nlohmann::json::array())) {
      firstLevel[kind.get<std::string>()] = level;
    }
  }
  ASSERT_EQ(firstLevel.size(), 3u) << "sickle, flask and rocket";
  EXPECT_EQ(firstLevel["Sickle"], 1);
  EXPECT_GT(firstLevel["Poison"], 10);
  EXPECT_LE(firstLevel["Poison"], 20);
  EXPECT_GT(firstLevel["RPG"], 20);
}

}  // namespace
}  // namespace app

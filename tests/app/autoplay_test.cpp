// Whole headless runs in which the bot plays the shipped levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/runner/game_runner.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/preference_store.h"
#include "tests/support/temp_folder.h"

namespace app {
namespace {

class AutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStdout(false); }
  void TearDown() override { engine::Log::SetStdout(true); }

  Options Autoplay(int level, double seconds) {
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.level = level;
    options.seconds = seconds;
    options.prefsPath = (folder.Path() / "prefs.json").string();
    return options;
  }
  int Count(const std::string& line) const {
    int count = 0;
    for (const std::string& logged : log.Lines()) count += logged == line ? 1 : 0;
    return count;
  }

  testsupport::TempFolder folder;
  engine::LogCapture log;
};

// A level and the game seconds the run lasts: long enough for the bot to
// pass it and start the next, too short to pass that one too.
struct LevelRun {
  int level;
  double seconds;
};

class AutoplayLevelTest : public AutoplayTest, public ::testing::WithParamInterface<LevelRun> {};

TEST_P(AutoplayLevelTest, BotPassesTheLevelAndStartsTheNext) {
  const int level = GetParam().level;
  const std::string next = std::to_string(level + 1);
  EXPECT_EQ(RunGame(Autoplay(level, GetParam().seconds)), 0);
  EXPECT_TRUE(log.Contains("===>GAEventLog:Progression_Complete:Level" + std::to_string(level))) << level;
  EXPECT_TRUE(log.Contains("===>GAEventLog:Progression_Start:Level" + next)) << level;
  EXPECT_FALSE(log.Contains("Progression_Fail")) << level;
  EXPECT_TRUE(log.Contains("summary: level=" + next + " ")) << level;
  std::ifstream prefs(folder.Path() / "prefs.json");
  const std::string saved(std::istreambuf_iterator<char>(prefs), {});
  EXPECT_NE(saved.find("\"LevelNumber\": " + next), std::string::npos) << level;
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, AutoplayLevelTest,
                         ::testing::Values(LevelRun{1, 10.0}, LevelRun{2, 9.0}, LevelRun{3, 10.0}, LevelRun{4, 9.0},
                                           LevelRun{7, 9.0}));

// The bot's progress is written as each level starts (a level passed
// changes the level count and the coins a moment apart) and at the end:
// the file holds what the run reached.
TEST_F(AutoplayTest, TheBotWritesItsProgressOnceALevel) {
  const Options options = Autoplay(1, 20.0);
  int writes = 0;
  engine::SetAtomicWriteListener([&](const std::string& path) { writes += path == *options.prefsPath ? 1 : 0; });
  EXPECT_EQ(RunGame(options), 0);
  engine::SetAtomicWriteListener({});
  const auto passed = std::count_if(log.Lines().begin(), log.Lines().end(), [](const std::string& line) {
    return line.find("Progression_Complete") != std::string::npos;
  });
  ASSERT_GE(passed, 2);
  // As the first level starts (the count from --level among what changed),
  // as each next one starts, and at the end for what changed in the last.
  EXPECT_LE(writes, 1 + passed + 1);
  engine::PreferenceStore saved;
  saved.Load(*options.prefsPath);
  EXPECT_EQ(saved.GetInt("LevelNumber"), 1 + passed);
  EXPECT_GT(saved.GetInt("CoinTotal"), 0);
}

TEST_F(AutoplayTest, TheSameOptionsGiveTheSameRunLineForLine) {
  EXPECT_EQ(RunGame(Autoplay(5, 10.0)), 0);
  const std::vector<std::string> first = log.Lines();
  ASSERT_TRUE(log.Contains("autoplay: level 5 throw 1, sickle at"));
  log.Clear();
  std::filesystem::remove(folder.Path() / "prefs.json");
  EXPECT_EQ(RunGame(Autoplay(5, 10.0)), 0);
  EXPECT_EQ(log.Lines(), first);
}

// A level that fails by itself: a one-way walker reaches the end of its path.
TEST_F(AutoplayTest, AfterAFailTheBotPressesRetryAndPlaysTheLevelAgain) {
  Options options = Autoplay(11, 20.0);
  options.contentRoots = {std::string(RICOCHET_SOURCE_DIR) + "/tests/fixtures/hazards"};
  EXPECT_EQ(RunGame(options), 0);
  EXPECT_GE(Count("===>GAEventLog:Progression_Fail:Level11"), 1);
  EXPECT_GE(Count("===>GAEventLog:Progression_Start:Level11"), 2);
  EXPECT_TRUE(log.Contains("autoplay: level 11 failed, try 2"));
  EXPECT_FALSE(log.Contains("Progression_Start:Level12"));
}

// The headings of the bot's throws at one level and throw, from its log.
std::vector<std::string> Headings(const std::vector<std::string>& lines, int level, int number) {
  const std::string start = "autoplay: level " + std::to_string(level) + " throw " + std::to_string(number) + ", sickle at ";
  std::vector<std::string> headings;
  for (const std::string& line : lines) {
    if (line.rfind(start, 0) == 0) headings.push_back(line.substr(start.size(), line.find(' ', start.size()) - start.size()));
  }
  return headings;
}

// Fixture level 1: two staggered covers hide the enemy from every straight
// line; only a line off the side walls reaches it.
TEST_F(AutoplayTest, BotBanksOffTheWallsWhereNoStraightLineReachesTheEnemy) {
  Options options = Autoplay(1, 6.0);
  options.contentRoots = {std::string(RICOCHET_SOURCE_DIR) + "/tests/fixtures/bot"};
  EXPECT_EQ(RunGame(options), 0);
  EXPECT_TRUE(log.Contains("===>GAEventLog:Progression_Complete:Level1"));
  EXPECT_FALSE(log.Contains("Progression_Fail"));
  ASSERT_EQ(Headings(log.Lines(), 1, 1).size(), 1u);
  const auto thrown = std::find_if(log.Lines().begin(), log.Lines().end(), [](const std::string& line) {
    return line.rfind("autoplay: level 1 throw 1,", 0) == 0;
  });
  ASSERT_NE(thrown, log.Lines().end());
  EXPECT_NE(thrown->find("1 kill(s) off "), std::string::npos) << *thrown;
}

// Fixture level 2: one throw against an armoured enemy that one hit does
// not kill, so every try fails; no try repeats the line of an earlier one.
TEST_F(AutoplayTest, AfterAFailedTryTheBotThrowsADifferentLine) {
  Options options = Autoplay(2, 25.0);
  options.contentRoots = {std::string(RICOCHET_SOURCE_DIR) + "/tests/fixtures/bot"};
  EXPECT_EQ(RunGame(options), 0);
  std::vector<std::string> headings = Headings(log.Lines(), 2, 1);
  ASSERT_GE(headings.size(), 3u);
  EXPECT_TRUE(log.Contains("autoplay: level 2 failed, try 3"));
  std::sort(headings.begin(), headings.end());
  EXPECT_EQ(std::adjacent_find(headings.begin(), headings.end()), headings.end());
}

// Fixture level 3: the only enemy walks, penned, into an electrified zone;
// no line reaches him, and throwing the one weapon would fail the level.
TEST_F(AutoplayTest, WithNoLineWorthAThrowTheBotWaitsForTheLevelToPlayOut) {
  Options options = Autoplay(3, 8.0);
  options.contentRoots = {std::string(RICOCHET_SOURCE_DIR) + "/tests/fixtures/bot"};
  EXPECT_EQ(RunGame(options), 0);
  EXPECT_TRUE(log.Contains("===>GAEventLog:Progression_Complete:Level3"));
  EXPECT_FALSE(log.Contains("Progression_Fail"));
  EXPECT_TRUE(Headings(log.Lines(), 3, 1).empty());
}

TEST_F(AutoplayTest, RunsTheBotCannotMakeAreRefused) {
  std::ofstream(folder.Path() / "script.txt") << "1 quit\n";
  Options withScript = Autoplay(1, 2.0);
  withScript.scriptPath = (folder.Path() / "script.txt").string();
  Options endless = Autoplay(1, 2.0);
  endless.seconds.reset();
  for (const Options& options : {withScript, endless}) {
    EXPECT_EQ(RunGame(options), 2);
    EXPECT_FALSE(log.Contains("Progression_Start"));
  }
}

}  // namespace
}  // namespace app

// Whole headless runs of the game on the shipped content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "app/runner/game_runner.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/characters/enemy_controller.h"
#include "game/characters/enemy_manager.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/preference_store.h"
#include "tests/support/temp_folder.h"

namespace app {
namespace {

// Gives each test its own folder for preferences, scripts and overlays, and captures the log that
// the checks read. Standard output is muted only while a test runs.
class HeadlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStdout(false); }
  void TearDown() override { engine::Log::SetStdout(true); }

  Options Headless(double seconds) {
    Options options;
    options.headless = true;
    options.seconds = seconds;
    // The content cache and the analytics queue land beside this file, so they stay inside the
    // test's folder too.
    options.prefsPath = (folder.Path() / "prefs.json").string();
    return options;
  }
  void WritePrefs(const std::string& json) { std::ofstream(folder.Path() / "prefs.json") << json; }
  void WriteFile(const std::string& relative, const std::string& text) {
    const auto path = folder.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  // A file that does not exist reads as an empty string, so a check that a key is absent also
  // passes when nothing was written.
  std::string ReadPrefs() {
    std::ifstream file(folder.Path() / "prefs.json");
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  testsupport::TempFolder folder;
  engine::LogCapture log;
};

TEST_F(HeadlessRunTest, FirstRunStartsLevelOneAndWritesNoCount) {
  EXPECT_EQ(RunGame(Headless(1.0)), 0);
  EXPECT_TRUE(log.Contains("===>GAEventLog:Progression_Start:Level1"));
  EXPECT_TRUE(log.Contains("summary: level=1 state=playing"));
  EXPECT_EQ(ReadPrefs().find("LevelNumber"), std::string::npos);
}

TEST_F(HeadlessRunTest, SavedCountsCycleThroughTheTemplates) {
  // Both counts lie past the thirty levels that have walkthroughs; the log and the summary must
  // show the count itself.
  for (int count : {31, 60}) {
    WritePrefs("{\"LevelNumber\": " + std::to_string(count) + "}");
    // The capture spans both runs, so lines of the first could otherwise satisfy the checks of the
    // second.
    log.Clear();
    EXPECT_EQ(RunGame(Headless(0.5)), 0);
    EXPECT_TRUE(log.Contains("===>GAEventLog:Progression_Start:Level" + std::to_string(count)));
    // The closing space keeps level=31 from matching a longer number such as level=310.
    EXPECT_TRUE(log.Contains("summary: level=" + std::to_string(count) + " "));
  }
}

TEST_F(HeadlessRunTest, LevelOptionJumpsAndSavesTheCount) {
  Options options = Headless(0.5);
  options.level = 12;
  EXPECT_EQ(RunGame(options), 0);
  EXPECT_TRUE(log.Contains("===>GAEventLog:Progression_Start:Level12"));
  EXPECT_NE(ReadPrefs().find("\"LevelNumber\": 12"), std::string::npos);
}

// What the set-up and the first frame change (the count given, the sound
// switch's first value) is written at once, after that frame, in one file;
// a change after it is written as it happens.
TEST_F(HeadlessRunTest, SetUpAndTheFirstFrameWriteThePreferencesOnce) {
  Options options = Headless(1.0);
  options.level = 2;
  int writes = 0;
  // Stays -1 if the frame callback is not called at all, which fails the check below.
  int writesAtFirstFrame = -1;
  int frames = 0;
  // Only writes to the preference path count; the run writes other files as well.
  engine::SetAtomicWriteListener([&](const std::string& path) { writes += path == *options.prefsPath ? 1 : 0; });
  const int code = RunGame(options, [&](engine::World&) {
    if (++frames == 1) writesAtFirstFrame = writes;
    // Set in the second frame, after the first write, so it has to cause a write of its own: two
    // in all.
    if (frames == 2) engine::PreferenceStore::Current().SetInt("Probe", 1);
  });
  // The listener holds references to locals of this test, so it has to go before they do.
  engine::SetAtomicWriteListener({});
  EXPECT_EQ(code, 0);
  EXPECT_EQ(writesAtFirstFrame, 1);
  EXPECT_EQ(writes, 2);
  engine::PreferenceStore saved;
  saved.Load(*options.prefsPath);
  EXPECT_EQ(saved.GetInt("LevelNumber"), 2);
  EXPECT_EQ(saved.GetInt("SoundOn"), 1);
  EXPECT_EQ(saved.GetInt("Probe"), 1);
}

TEST_F(HeadlessRunTest, BrokenOverlayLevelGivesOneMessageAndTheGameRunsOn) {
  // Broken at three depths: the JSON text itself, the type of a component, and the type of a
  // field's value.
  const std::pair<std::string, std::string> cases[] = {
      {"{ \"name\": ", "bad JSON"},
      {"{ \"name\": \"Level1\", \"components\": [ { \"type\": \"Nope\" } ] }", "unknown component type \"Nope\""},
      {"{ \"name\": \"Level1\", \"components\": [ { \"type\": \"LevelController\", \"star2Num\": true } ] }",
       "field \"star2Num\""},
  };
  for (const auto& [text, what] : cases) {
    WriteFile("overlay/Levels/Level1.json", text);
    Options options = Headless(0.5);
    options.contentRoots = {(folder.Path() / "overlay").string()};
    log.Clear();
    EXPECT_EQ(RunGame(options), 0);
    EXPECT_EQ(log.Count("Levels/Level1.json"), 1) << what;
    EXPECT_TRUE(log.Contains(what)) << what;
    // The level does not start, yet the run reaches its summary and exits with 0.
    EXPECT_FALSE(log.Contains("Progression_Start"));
    EXPECT_TRUE(log.Contains("summary: level=1 "));
  }
}

// Aims off to the right, away from the enemy, and throws.
constexpr const char* kThrowAwayScript =
    "0.5 press 270 300\n"
    "0.6 move 370 300\n"
    "0.9 release\n";

// The script throws once, so one of the level's two throws is left and the enemy still stands.
TEST_F(HeadlessRunTest, ScriptedThrowPlaysTheFlightLoopUntilTheSickleEnds) {
  WriteFile("throw.txt", kThrowAwayScript);
  Options options = Headless(4.0);
  options.scriptPath = (folder.Path() / "throw.txt").string();
  EXPECT_EQ(RunGame(options), 0);
  const auto& lines = log.Lines();
  const auto play = std::find(lines.begin(), lines.end(), "AudioManager:PlayBgmflight");
  const auto stop = std::find(lines.begin(), lines.end(), "AudioManager:StopBgmflight");
  // Both have to be found before the order is compared: a missing stop would be the end iterator,
  // and play < end would pass.
  ASSERT_NE(play, lines.end());
  ASSERT_NE(stop, lines.end());
  EXPECT_LT(play, stop);
  EXPECT_TRUE(log.Contains("summary: level=1 state=playing throws_left=1 enemies=1"));
}

TEST_F(HeadlessRunTest, TheSameScriptGivesTheSameRunLineForLine) {
  // The second throw goes to the left and uses up the level's throws, so the run ends failed.
  WriteFile("throw.txt", std::string(kThrowAwayScript) + "2.0 press 270 300\n2.1 move 170 300\n2.4 release\n");
  Options options = Headless(6.0);
  options.scriptPath = (folder.Path() / "throw.txt").string();
  EXPECT_EQ(RunGame(options), 0);
  const std::vector<std::string> first = log.Lines();
  log.Clear();
  // Back to a first start, as a saved count or setting could change the second run.
  std::filesystem::remove(folder.Path() / "prefs.json");
  // The second run reads its content through the cache the first one left.
  EXPECT_FALSE(std::filesystem::is_empty(folder.Path() / "content-cache"));
  EXPECT_EQ(RunGame(options), 0);
  EXPECT_EQ(log.Lines(), first);
  EXPECT_TRUE(log.Contains("===>GAEventLog:Progression_Fail:Level1"));
  EXPECT_TRUE(log.Contains("state=failed"));
}

// Points the player's data folder (HOME and XDG_DATA_HOME) somewhere it can
// be watched while it lives.
class PlayerHome {
 public:
  // The old values are kept before either variable is overwritten, so that the destructor can put
  // them back.
  explicit PlayerHome(const std::filesystem::path& home) : home_(home) {
    Keep("HOME");
    Keep("XDG_DATA_HOME");
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  }
  ~PlayerHome() {
    for (const auto& [name, value] : kept_) {
      // A variable that was not set is removed again, since an empty value is not the same as
      // none.
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  PlayerHome(const PlayerHome&) = delete;
  PlayerHome& operator=(const PlayerHome&) = delete;

 private:
  void Keep(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // Copied at once, as a later setenv may invalidate the pointer getenv returned.
    kept_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  std::filesystem::path home_;
  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

TEST_F(HeadlessRunTest, AnUnreadableValueIsSetAsideAndTheRestSurvivesTwoRuns) {
  // 1e39 is valid JSON but lies above the largest float, about 3.4e38.
  WritePrefs("{\"LevelNumber\": 12, \"SoundOn\": 0, \"Volume\": 1e39}");
  for (int run = 1; run <= 2; ++run) {
    log.Clear();
    EXPECT_EQ(RunGame(Headless(0.5)), 0);
    // The first run reports the value and leaves a file without it, so the second finds nothing to
    // set aside.
    EXPECT_EQ(log.Count("set aside what cannot be kept as it is: 'Volume' (1e39: too large for a float)"),
              run == 1 ? 1 : 0);
    EXPECT_TRUE(log.Contains("summary: level=12 ")) << run;
    const std::string saved = ReadPrefs();
    EXPECT_NE(saved.find("\"LevelNumber\": 12"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"SoundOn\": 0"), std::string::npos) << saved;
  }
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "prefs.json.damaged-1"));
}

TEST_F(HeadlessRunTest, ARunWithItsOwnPreferenceFileLeavesThePlayersFolderAlone) {
  // Made before the run, so that the player's folder would resolve to this path. The test itself
  // does not create it, so its existence would mean that the run did.
  const PlayerHome home(folder.Path() / "home");
  WriteFile("keys.txt", "0.5 key P\n0.6 key O\n");
  Options options = Headless(1.0);
  options.level = 3;
  options.scriptPath = (folder.Path() / "keys.txt").string();
  EXPECT_EQ(RunGame(options), 0);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "home")) << "the player's folder was made";
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "analytics-queue.jsonl"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "content-cache"));
  EXPECT_NE(ReadPrefs().find("\"LevelNumber\": 3"), std::string::npos);
}

TEST_F(HeadlessRunTest, APressOfPInAHeadlessRunSavesNoScreenshotAndSaysSo) {
  WriteFile("keys.txt", "0.5 key P\n");
  Options options = Headless(1.0);
  options.scriptPath = (folder.Path() / "keys.txt").string();
  EXPECT_EQ(RunGame(options), 0);
  EXPECT_EQ(log.Count("warning: screenshot not saved: this run draws nothing"), 1);
  EXPECT_FALSE(log.Contains("***截图成功"));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
    EXPECT_NE(entry.path().extension(), ".png") << entry.path();
  }
}

TEST_F(HeadlessRunTest, HeadlessRunWithoutAnEndIsRefused) {
  Options options;
  options.headless = true;
  // No seconds are given, so the run would have no end; exit code 2 marks the refusal.
  EXPECT_EQ(RunGame(options), 2);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// Every level must be winnable: each has a walkthrough in
// tests/fixtures/walkthroughs that passes it. Each run must also end as the
// table tests/fixtures/walkthroughs/outcomes.txt says, with the enemies
// killed in the same order, so that a change meant to leave the game's
// behaviour alone shows when it does not. (Not the frames: how long a limp
// body takes to come to rest turns on the last bits of the solver's sums.) After a change
// to the levels, scripts/record-walkthroughs.sh writes the table anew.
class WalkthroughTest : public HeadlessRunTest, public ::testing::WithParamInterface<int> {
 protected:
  static std::filesystem::path TablePath() {
    return std::filesystem::path(RICOCHET_SOURCE_DIR) / "tests/fixtures/walkthroughs/outcomes.txt";
  }
  // The table's lines by level.
  static std::map<int, std::string> ReadTable() {
    std::map<int, std::string> rows;
    std::ifstream file(TablePath());
    for (std::string line; std::getline(file, line);) {
      if (line.empty() || line[0] == '#') continue;
      // stoi reads the leading number and stops at the space, so a line that begins with 12 is
      // kept whole under key 12.
      rows[std::stoi(line)] = line;
    }
    return rows;
  }
  static void WriteRow(int level, const std::string& row) {
    // Read before the file is opened for writing, which empties it; the rows of the other levels
    // are then written back in level order.
    std::map<int, std::string> rows = ReadTable();
    rows[level] = row;
    std::ofstream file(TablePath());
    file << "# level, summary | enemies in the order they died; written by scripts/record-walkthroughs.sh\n";
    for (const auto& [unused, line] : rows) file << line << "\n";
  }
};

// Follows the enemy registry frame by frame: an enemy that leaves it died.
// An enemy is named by the node above its controller, the one its level
// places.
class KillOrder {
 public:
  // Compares the names seen now with those of the call before. The first call only fills the list,
  // and names lost in the same frame are added in the order the registry held them.
  void Watch() {
    std::vector<std::string> living;
    if (const game::EnemyManager* registry = game::EnemyManager::Instance()) {
      for (const auto& enemy : registry->enemyControllers) {
        // An empty entry or a controller without a parent has no name to follow and is passed
        // over.
        const engine::Node* placed = enemy ? enemy->GetNode().Parent() : nullptr;
        if (placed) living.push_back(placed->Name());
      }
    }
    for (const std::string& name : living_) {
      if (std::find(living.begin(), living.end(), name) == living.end()) {
        text_ += " " + name;
      }
    }
    living_ = std::move(living);
  }
  const std::string& Text() const { return text_; }

 private:
  std::vector<std::string> living_;
  std::string text_;
};

TEST_P(WalkthroughTest, LevelIsPassedWithItsWalkthroughAsTheTableSays) {
  const int level = GetParam();
  // Long enough for the slowest solution the solver writes: several throws
  // and what they set off.
  Options options = Headless(30.0);
  options.level = level;
  options.scriptPath =
      std::string(RICOCHET_SOURCE_DIR) + "/tests/fixtures/walkthroughs/level" + std::to_string(level) + ".txt";
  KillOrder kills;
  EXPECT_EQ(RunGame(options, [&kills](engine::World&) { kills.Watch(); }), 0);
  EXPECT_TRUE(log.Contains("summary: level=" + std::to_string(level) + " state=passed")) << level;
  // Searched from the end, so that the last summary counts.
  const auto summary = std::find_if(log.Lines().rbegin(), log.Lines().rend(),
                                    [](const std::string& line) { return line.rfind("summary: ", 0) == 0; });
  ASSERT_NE(summary, log.Lines().rend());
  // substr(9) drops the leading "summary: ", and the kill text begins each name with a space.
  // Level 7 gives a row that starts "7 level=7 state=passed", followed by the rest of the summary,
  // a bar and the names.
  const std::string row = std::to_string(level) + " " + summary->substr(9) + " |" + kills.Text();
  // With this variable set the run writes its row in place of comparing it; the checks above still
  // apply.
  if (std::getenv("RICOCHET_RECORD_WALKTHROUGHS")) {
    WriteRow(level, row);
    return;
  }
  // A level with no row reads as an empty string and so fails.
  EXPECT_EQ(row, ReadTable()[level]);
}

// Range leaves out its end, so this is levels 1 to 30.
INSTANTIATE_TEST_SUITE_P(AllLevels, WalkthroughTest, ::testing::Range(1, 31));

}  // namespace
}  // namespace app

namespace app {
namespace {

// The panels' buttons through scripted clicks (tests/fixtures/panel_scripts).
class PanelScriptTest : public HeadlessRunTest {
 protected:
  // Runs a script for 8 seconds and returns its analytics events in the order they were logged.
  // Tests compare the whole list, so an event too many fails as well as one missing.
  std::vector<std::string> Progression(const std::string& script) {
    Options options = Headless(8.0);
    options.scriptPath = std::string(RICOCHET_SOURCE_DIR) + "/tests/fixtures/panel_scripts/" + script;
    EXPECT_EQ(RunGame(options), 0);
    std::vector<std::string> lines;
    for (const std::string& line : log.Lines()) {
      // Drops the 15 characters of the prefix, leaving the event and its level.
      if (line.rfind("===>GAEventLog:", 0) == 0) lines.push_back(line.substr(15));
    }
    return lines;
  }
};

TEST_F(PanelScriptTest, FailPanelRetriesTheSameLevel) {
  EXPECT_EQ(Progression("fail_then_retry.txt"),
            (std::vector<std::string>{"Progression_Start:Level1", "Progression_Fail:Level1", "Progression_Start:Level1"}));
  EXPECT_EQ(ReadPrefs().find("LevelNumber"), std::string::npos);
}

TEST_F(PanelScriptTest, WinPanelStartsTheNextLevelThenCompletesThisOneAndSavesTheCount) {
  EXPECT_EQ(Progression("win_then_next.txt"), (std::vector<std::string>{"Progression_Start:Level1",
                                                                         "Progression_Start:Level2",
                                                                         "Progression_Complete:Level1"}));
  EXPECT_NE(ReadPrefs().find("\"LevelNumber\": 2"), std::string::npos);
}

// The summary line of a run of a panel script for `seconds`.
class PanelTapTest : public PanelScriptTest {
 protected:
  std::string Summary(const std::string& script, double seconds) {
    Options options = Headless(seconds);
    options.scriptPath = std::string(RICOCHET_SOURCE_DIR) + "/tests/fixtures/panel_scripts/" + script;
    // A test may call this more than once; without the clear the first run's summary would be
    // returned again.
    log.Clear();
    EXPECT_EQ(RunGame(options), 0);
    for (const std::string& line : log.Lines()) {
      if (line.rfind("summary:", 0) == 0) return line;
    }
    return "";
  }
};

TEST_F(PanelTapTest, TwoQuickTapsOnNextLeaveTheNextLevelWithAllItsThrows) {
  // Level 2 with both throws left: the second tap neither skipped on to level 3 nor counted as a
  // throw.
  EXPECT_EQ(Summary("double_tap_next.txt", 6.5), "summary: level=2 state=playing throws_left=2 enemies=1");
}

TEST_F(PanelTapTest, ATapOnTheSettingsGearThrowsNothingAndLeavesTheHintForTheNextPress) {
  // The same script twice: the short run ends while the gear tap has cost no throw, the longer one
  // goes on to a throw that passes the level.
  EXPECT_EQ(Summary("tap_settings_gear.txt", 0.9), "summary: level=1 state=playing throws_left=2 enemies=1");
  EXPECT_EQ(Summary("tap_settings_gear.txt", 3.0), "summary: level=1 state=passed throws_left=1 enemies=0");
}

TEST_F(PanelScriptTest, ARestartInMidFlightStopsTheFlightLoop) {
  Options options = Headless(1.5);
  options.scriptPath = std::string(RICOCHET_SOURCE_DIR) + "/tests/fixtures/panel_scripts/restart_in_flight.txt";
  EXPECT_EQ(RunGame(options), 0);
  std::vector<std::string> lines;
  for (const std::string& line : log.Lines()) {
    // Sound and analytics lines are kept in one list because the check is about their order.
    if (line.rfind("AudioManager:", 0) == 0 || line.rfind("===>GAEventLog:", 0) == 0) lines.push_back(line);
    // Lines after the summary are left out, so the loop has to stop within the run itself.
    if (line.rfind("summary:", 0) == 0) break;
  }
  // The old level, and the sickle in it, go at the end of the restart's frame.
  EXPECT_EQ(lines, (std::vector<std::string>{"===>GAEventLog:Progression_Start:Level1", "AudioManager:PlayBgmflight",
                                             "===>GAEventLog:Progression_Start:Level1",
                                             "AudioManager:StopBgmflight"}));
}

TEST_F(PanelScriptTest, RestartButtonRestartsInPlayAndDoesNothingAfterAPass) {
  // The two starts are the first one and the one restart made in play; a restart after the pass
  // would add a third. The pass itself adds no completion event to this list.
  EXPECT_EQ(Progression("restart_in_play.txt"),
            (std::vector<std::string>{"Progression_Start:Level1", "Progression_Start:Level1"}));
  EXPECT_TRUE(log.Contains("state=passed"));
}

}  // namespace
}  // namespace app

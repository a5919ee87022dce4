// ricochet --solve on the fixture levels of tests/fixtures/solver:
// Level1's only win is a one-degree window through a slit in walls that end
// the sickle; Level2's enemy is walled in and cannot be reached.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/runner/game_runner.h"
#include "engine/core/log.h"
#include "tests/support/temp_folder.h"

namespace app {
namespace {

// The fields of a solve line by name.
std::map<std::string, std::string> Fields(const std::string& line) {
  std::map<std::string, std::string> fields;
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    const std::size_t equals = word.find('=');
    if (equals != std::string::npos) fields[word.substr(0, equals)] = word.substr(equals + 1);
  }
  return fields;
}

class SolverTest : public ::testing::Test {
 protected:
  // Runs the solver on one fixture level; its solve line's fields.
  std::map<std::string, std::string> Solve(int level) {
    const std::string command = std::string(RICOCHET_BINARY_DIR) + "/app/ricochet --solve --jobs 2 --level " +
                                std::to_string(level) + " --content " + RICOCHET_SOURCE_DIR +
                                "/tests/fixtures/solver --solve-out " + (folder.Path() / "out").string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    EXPECT_EQ(pclose(pipe), 0) << output;
    std::istringstream lines(output);
    int count = 0;
    std::map<std::string, std::string> fields;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("solve: ", 0) != 0) continue;
      ++count;
      fields = Fields(line);
    }
    EXPECT_EQ(count, 1) << output;
    EXPECT_EQ(fields["level"], std::to_string(level)) << output;
    return fields;
  }

  testsupport::TempFolder folder;
  std::string output;
};

TEST_F(SolverTest, FindsTheOneDegreeWindowAndItsScriptPlaysBackToAPass) {
  std::map<std::string, std::string> line = Solve(1);
  ASSERT_EQ(line["result"], "won") << output;
  EXPECT_EQ(line["throws"], "1");
  EXPECT_EQ(line["tap"], "no");
  EXPECT_EQ(line["bounce"], "no");
  // Headings half a degree apart, the whole way round: a window one
  // degree wide holds two of them, never more than three.
  const std::string headings = line["headings"];
  const int winning = std::stoi(headings.substr(0, headings.find('/')));
  EXPECT_GE(winning, 1) << headings;
  EXPECT_LE(winning, 3) << headings;
  EXPECT_EQ(headings.substr(headings.find('/') + 1), "721");

  engine::Log::SetStdout(false);
  engine::LogCapture log;
  Options replay;
  replay.headless = true;
  replay.seconds = 10.0;
  replay.level = 1;
  replay.contentRoots = {std::string(RICOCHET_SOURCE_DIR) + "/tests/fixtures/solver"};
  replay.scriptPath = line["script"];
  replay.prefsPath = (folder.Path() / "prefs.json").string();
  EXPECT_EQ(RunGame(replay), 0);
  engine::Log::SetStdout(true);
  EXPECT_TRUE(log.Contains("summary: level=1 state=passed")) << line["script"];
}

TEST_F(SolverTest, ALevelWithNoWayToWinIsUnsolvedAndLeavesNoScript) {
  std::map<std::string, std::string> line = Solve(2);
  EXPECT_EQ(line["result"], "unsolved") << output;
  EXPECT_EQ(line["given"], "2");
  EXPECT_EQ(line["tried"], "721");
  EXPECT_EQ(line.count("script"), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out" / "level2.txt"));
}

}  // namespace
}  // namespace app

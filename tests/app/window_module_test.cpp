// The game opens its window, renderer and audio device from the window
// module next to the executable: a run with a window finds it and draws,
// and a missing or broken module is one clear line naming its file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "tests/support/temp_folder.h"

namespace {

struct RunResult {
  int exitCode = -1;
  std::string output;
};

// Runs `game` with a window on SDL's offscreen driver for a few frames.
RunResult RunWithWindow(const std::filesystem::path& game, const std::filesystem::path& prefs) {
  const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + game.string() +
                              " --seconds 0.1 --prefs " + prefs.string() + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

const std::filesystem::path kGame = std::filesystem::path(RICOCHET_BINARY_DIR) / "app" / "ricochet";

TEST(WindowModule, AWindowedRunOpensItAndDrawsItsFirstFrame) {
  testsupport::TempFolder folder;
  const RunResult run = RunWithWindow(kGame, folder.Path() / "prefs.json");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("first frame shown"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("summary: level=1"), std::string::npos) << run.output;
}

TEST(WindowModule, AMissingOrBrokenModuleIsNamedAndEndsTheStart) {
  struct Case {
    const char* name;
    const char* moduleBytes;  // null: no module beside the game
    const char* reason;
  };
  const Case cases[] = {
      {"missing", nullptr, "No such file"},
      {"not a library", "not a shared object", "ricochet-window.so: "},
  };
  for (const Case& c : cases) {
    testsupport::TempFolder folder;
    // The game finds the module beside its own file, so a link to the
    // built game in another folder runs it without the module.
    const std::filesystem::path game = folder.Path() / "ricochet";
    std::error_code failed;
    std::filesystem::create_hard_link(kGame, game, failed);
    if (failed) std::filesystem::copy_file(kGame, game);
    const std::filesystem::path module = folder.Path() / "ricochet-window.so";
    if (c.moduleBytes) std::ofstream(module) << c.moduleBytes;

    const RunResult run = RunWithWindow(game, folder.Path() / "prefs.json");
    EXPECT_EQ(run.exitCode, 1) << c.name << "\n" << run.output;
    const std::string expected = "ricochet: cannot load the window module: " + module.string() + ": ";
    EXPECT_EQ(run.output.rfind(expected, 0), 0u) << c.name << "\n" << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.name << "\n" << run.output;
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << c.name << ": one line\n" << run.output;
  }
}

}  // namespace

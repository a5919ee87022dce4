// The command line of the ricochet executable.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::optional<double> seconds;  // stop after this many seconds of frames
  std::optional<int> level;       // start at this level count
  std::vector<std::string> contentRoots;  // overlays, earlier ones winning
  std::optional<std::string> prefsPath;
  std::optional<std::string> scriptPath;
  bool autoplay = false;  // the bot plays; excludes a script
  std::optional<std::string> screenshotPath;  // the last frame, as a PNG
  unsigned seed = 1;
  int screenWidth = 540;
  int screenHeight = 960;
  bool help = false;
  // --solve: search each level's inputs instead of playing.
  bool solve = false;
  std::optional<int> lastLevel;   // --levels A-B: `level` is A
  std::string solveOut = "solutions";  // where the solver writes its scripts
  std::optional<int> jobs;        // how many trials run at once (default: every core)
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line is good
};

ParsedOptions ParseOptions(const std::vector<std::string>& arguments);

// What is wrong with a combination of options; empty when they go together.
std::string OptionConflict(const Options& options);

// The text of --help.
std::string UsageText();

}  // namespace app

/*
 * Runs the solver over a range of levels and prints one result line for each. RunSolve prepares
 * the job pool, a scratch folder and the content, then hands each level to a job. The job searches
 * the level, writes a candidate script and replays it through the game's own runner, and a level
 * is reported as won only if that replay passes. Result lines go to standard output, while errors
 * and progress go to standard error.
 */
#include "app/runner/solver/solve_command.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/runner/game_runner.h"
#include "app/runner/solver/job_pool.h"
#include "app/runner/solver/level_fingerprint.h"
#include "engine/core/log.h"
#include "game/core/game_setup.h"

#ifndef RICOCHET_CONTENT_DIR
// Used when the build defines no content folder.
#define RICOCHET_CONTENT_DIR "content"
#endif

namespace app::solver {
namespace {

constexpr int kShippedLevels = 30;
// A script is played back for this long when it is checked, seconds.
constexpr double kReplaySeconds = 40.0;

std::string ShippedContentRoot() {
  // The environment variable wins over the built-in folder, even when it is set but empty.
  if (const char* overridden = std::getenv("RICOCHET_CONTENT")) return overridden;
  return RICOCHET_CONTENT_DIR;
}

std::vector<std::string> ContentRoots(const Options& options) {
  std::vector<std::string> roots = options.contentRoots;
  roots.push_back(ShippedContentRoot());
  return roots;
}

// The three-star test comes first, as a count that meets it may meet the two-star one as well.
// With 5 given, 2 left needed for three stars and 1 for two, 3 throws earn 3 stars, 4 earn 2 and 5
// earn 1.
int Stars(const SearchReport& report, int throws) {
  const int left = report.given - throws;
  if (left >= report.star3Num) return 3;
  if (left >= report.star2Num) return 2;
  return 1;
}

// The mechanics every solution used, of those the level holds.
MechanicSet Needed(const SearchReport& report) {
  // Bones never acts, so it could not be in any solution's set. If one solution uses bounce and
  // gate and another bounce and barrel, only bounce remains.
  MechanicSet needed = report.present & ~Bit(Mechanic::Bones);
  for (const Solution& solution : report.solutions) needed &= solution.acted;
  return needed;
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  // Written beside the target and then renamed over it, so a failed write leaves an earlier script
  // intact. The inner block closes the file before the rename.
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream file(temporary);
    if (!(file << text) || !file.flush()) return false;
  }
  std::filesystem::rename(temporary, path, error);
  return !error;
}

// Plays the script back through the game's own runner, headless, and tells
// whether the level is passed.
bool PlaysBackToAPass(const Options& options, int level, const std::string& scriptPath,
                      const std::filesystem::path& scratch) {
  Options replay;
  replay.headless = true;
  replay.seconds = kReplaySeconds;
  replay.level = level;
  replay.contentRoots = options.contentRoots;
  replay.scriptPath = scriptPath;
  // Seed and level must equal those of the search, or the replay would run a different game. The
  // preferences file carries the level number, so parallel jobs don't share one.
  replay.seed = options.seed;
  replay.prefsPath = (scratch / ("replay-" + std::to_string(level) + ".json")).string();
  engine::LogCapture log;
  // A zero exit code is not enough; the summary must name this level as passed. The space after
  // the number keeps level 3 from matching level 30.
  if (RunGame(replay) != 0) return false;
  return log.Contains("summary: level=" + std::to_string(level) + " state=passed");
}

// Searches one level and checks its scripts; the solve line.
std::string SolveOneLevel(const Options& options, game::GameContent& content, int level,
                          const std::filesystem::path& scratch) {
  const std::string fingerprint = LevelFingerprint(ContentRoots(options), level);
  const SearchReport report = SearchLevel(content, {level, options.seed, scratch.string()});
  const std::filesystem::path scriptPath = std::filesystem::path(options.solveOut) / ("level" + std::to_string(level) + ".txt");
  // Each candidate overwrites the same file, so the one left after a win is the one that passed. A
  // write error ends the loop, since the next candidate would go to the same path.
  for (const std::string& script : report.scripts) {
    if (!WriteText(scriptPath, script)) {
      std::fprintf(stderr, "ricochet: cannot write %s\n", scriptPath.string().c_str());
      break;
    }
    if (PlaysBackToAPass(options, level, scriptPath.string(), scratch)) {
      return SolveLine(level, report, true, scriptPath.string(), fingerprint);
    }
    std::fprintf(stderr, "ricochet: level %d: a solution found did not play back to a pass; trying the next\n",
                 level);
  }
  // No candidate passed, so the last one written must not stay behind as if it were a solution.
  if (!report.scripts.empty()) std::filesystem::remove(scriptPath);
  if (!report.loaded) std::fprintf(stderr, "ricochet: level %d could not be set up to play\n", level);
  return SolveLine(level, report, false, "", fingerprint);
}

}  // namespace

// A won line needs at least one solution, as its throw count is read from the first. The unsolved
// line returns before that and works with an empty list.
std::string SolveLine(int level, const SearchReport& report, bool won, const std::string& scriptPath,
                      const std::string& fingerprint) {
  std::string line = "solve: level=" + std::to_string(level);
  if (!won) {
    return line + " result=unsolved given=" + std::to_string(report.given) +
           " tried=" + std::to_string(report.firstTried) + " has=" + MechanicNames(report.present) +
           " content=" + fingerprint;
  }
  const int throws = static_cast<int>(report.solutions.front().throws.size());
  // Says yes only if each solution has a ricochet, so a single one without it gives no.
  const bool bounce = std::all_of(report.solutions.begin(), report.solutions.end(),
                                  [](const Solution& s) { return Has(s.acted, Mechanic::Bounce); });
  line += " result=won throws=" + std::to_string(throws) + " given=" + std::to_string(report.given) +
          " stars=" + std::to_string(Stars(report, throws)) + " tap=" + (report.tapWins ? "yes" : "no") +
          " bounce=" + (bounce ? "yes" : "no") + " headings=" + std::to_string(report.firstWinning) + "/" +
          std::to_string(report.firstTried) + " script=" + scriptPath;
  return line + " needs=" + MechanicNames(Needed(report)) + " has=" + MechanicNames(report.present) +
         " content=" + fingerprint;
}

int RunSolve(const Options& options) {
  const int first = options.level.value_or(1);
  // A level alone means just that level, a last level alone starts from 1, and neither means
  // levels 1 to 30.
  const int last = options.lastLevel.value_or(options.level ? first : kShippedLevels);
  const long cores = sysconf(_SC_NPROCESSORS_ONLN);
  // An unknown core count, reported as zero or less, falls back to one job.
  StartJobPool(options.jobs.value_or(cores > 0 ? static_cast<int>(cores) : 1));

  // The process id keeps two solver runs at the same time apart.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("ricochet-solve-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  // Keeps log output from mixing with the result lines; errors still reach standard error through
  // the sink.
  engine::Log::SetStdout(false);
  const int errorSink = engine::Log::AddSink([](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) std::fprintf(stderr, "%s\n", engine::FormatLogLine(level, line).c_str());
  });

  game::GameContent content(ContentRoots(options));
  const auto start = std::chrono::steady_clock::now();
  // Levels 5 to 8 make 4 jobs, with i from 0 to 3. An empty string stands for a job that returned
  // no line.
  ForkEach(
      last - first + 1,
      [&](int i) { return SolveOneLevel(options, content, first + i, scratch); },
      [](int, const std::string& line) {
        std::printf("%s\n", line.empty() ? "solve: a level's search ended abnormally" : line.c_str());
        std::fflush(stdout);
      });

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "ricochet: %d level(s) searched in %.1f s\n", last - first + 1, seconds);
  engine::Log::RemoveSink(errorSink);
  engine::Log::SetStdout(true);
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  // Unsolved levels don't change the exit code; the printed lines tell them apart.
  return 0;
}

}  // namespace app::solver

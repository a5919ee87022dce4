// Whole headless runs of the game, start-up included, as the command line
// makes them, timed by the wall clock:
//   - level 1 won by its walkthrough over 60 s of game (x_real_time: game
//     seconds per second of the run), and its start-up alone (the runner
//     up to the end of its first frame, the level's load included), so the
//     60-s run splits into start-up and frames;
//   - the bot started at each of the thirty levels in turn, a fixed stretch
//     of game time each (game_s_per_s likewise). Starting it at every level
//     keeps the figure about the frames of every level, whatever the bot
//     manages to win.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/runner/game_runner.h"
#include "engine/core/log.h"

namespace {

const std::string kSource = RICOCHET_SOURCE_DIR;
constexpr int kLevels = 30;
constexpr double kAutoplaySecondsPerLevel = 20.0;

app::Options Headless(double seconds) {
  app::Options options;
  options.headless = true;
  options.seconds = seconds;
  options.prefsPath = (std::filesystem::temp_directory_path() / "ricochet-run-bench-prefs.json").string();
  std::filesystem::remove(*options.prefsPath);
  return options;
}

void GameSecondsPerSecond(benchmark::State& state, const char* name, double seconds) {
  state.counters[name] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}

app::Options LevelOneWalkthrough(double seconds) {
  app::Options options = Headless(seconds);
  options.level = 1;
  options.scriptPath = kSource + "/tests/fixtures/walkthroughs/level1.txt";
  return options;
}

void BM_LevelOneWalkthroughSixtySeconds(benchmark::State& state) {
  engine::Log::SetStdout(false);
  const app::Options options = LevelOneWalkthrough(60.0);
  for (auto _ : state) benchmark::DoNotOptimize(app::RunGame(options));
  GameSecondsPerSecond(state, "x_real_time", 60.0);
}
BENCHMARK(BM_LevelOneWalkthroughSixtySeconds)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LevelOneStartUpToFirstFrame(benchmark::State& state) {
  engine::Log::SetStdout(false);
  const app::Options options = LevelOneWalkthrough(1.0 / 60.0);
  for (auto _ : state) benchmark::DoNotOptimize(app::RunGame(options));
}
BENCHMARK(BM_LevelOneStartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AutoplayFromEachLevel(benchmark::State& state) {
  engine::Log::SetStdout(false);
  for (auto _ : state) {
    for (int level = 1; level <= kLevels; ++level) {
      app::Options options = Headless(kAutoplaySecondsPerLevel);
      options.autoplay = true;
      options.level = level;
      benchmark::DoNotOptimize(app::RunGame(options));
    }
  }
  GameSecondsPerSecond(state, "game_s_per_s", kLevels * kAutoplaySecondsPerLevel);
}
BENCHMARK(BM_AutoplayFromEachLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

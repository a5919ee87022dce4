// Whole headless runs of the game, start-up included, as the command line
// makes them: level 1 won by its walkthrough over 60 s of game
// (x_real_time: game seconds per second of the run), and the bot playing
// through the levels (game_s_per_s likewise). Rates are per second of
// processor time, which a busy machine does not inflate.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/runner/game_runner.h"
#include "engine/core/log.h"

namespace {

const std::string kSource = RICOCHET_SOURCE_DIR;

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

void BM_LevelOneWalkthroughSixtySeconds(benchmark::State& state) {
  engine::Log::SetStdout(false);
  app::Options options = Headless(60.0);
  options.level = 1;
  options.scriptPath = kSource + "/tests/fixtures/walkthroughs/level1.txt";
  for (auto _ : state) benchmark::DoNotOptimize(app::RunGame(options));
  GameSecondsPerSecond(state, "x_real_time", 60.0);
}
BENCHMARK(BM_LevelOneWalkthroughSixtySeconds)->Unit(benchmark::kMillisecond);

void BM_AutoplayFiveMinutes(benchmark::State& state) {
  engine::Log::SetStdout(false);
  app::Options options = Headless(300.0);
  options.autoplay = true;
  for (auto _ : state) benchmark::DoNotOptimize(app::RunGame(options));
  GameSecondsPerSecond(state, "game_s_per_s", 300.0);
}
BENCHMARK(BM_AutoplayFiveMinutes)->Unit(benchmark::kMillisecond);

}  // namespace

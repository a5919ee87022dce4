// Loading, instantiating and ticking a level of the shipped content.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/content.h"
#include "engine/assets/content_cache.h"
#include "bench/game_fixture.h"
#include "engine/core/world.h"

namespace {

using bench::Game;
using bench::kContent;

// Parsing a template file, in a fresh library each time (no cache).
void BM_ParseLevelTemplate(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    engine::ContentLibrary library({kContent}, game.content.Registry());
    game::RegisterAssetKinds(library);
    benchmark::DoNotOptimize(library.LoadTemplate("Levels/Level1"));
  }
}
BENCHMARK(BM_ParseLevelTemplate)->Unit(benchmark::kMicrosecond);

// A second load of the same path is served from the cache.
void BM_LoadCachedLevelTemplate(benchmark::State& state) {
  Game game;
  game.content.Library().LoadTemplate("Levels/Level1");
  for (auto _ : state) benchmark::DoNotOptimize(game.content.Library().LoadTemplate("Levels/Level1"));
}
BENCHMARK(BM_LoadCachedLevelTemplate);

// Instantiating a parsed level template (in the running game, whose
// managers a level talks to on creation), then destroying it.
void BM_InstantiateLevel(benchmark::State& state) {
  Game game;
  engine::Instantiate(*game.world, *game.content.Library().LoadTemplate("Scenes/Main"));
  engine::TemplateRef level = game.content.Library().LoadTemplate("Levels/Level1");
  for (auto _ : state) {
    engine::Node* instance = engine::Instantiate(*game.world, *level);
    state.PauseTiming();
    game.world->Destroy(instance);
    game.world->Tick(1.0f / 60.0f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateLevel)->Unit(benchmark::kMicrosecond);

// A content cache in a folder of this program's own, removed at its end.
class BenchCache {
 public:
  BenchCache()
      : folder_(std::filesystem::temp_directory_path() / ("ricochet-level-bench-" + std::to_string(::getpid()))),
        cache_(std::make_shared<engine::ContentCache>(folder_.string())) {}
  ~BenchCache() {
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  BenchCache(const BenchCache&) = delete;
  BenchCache& operator=(const BenchCache&) = delete;

  const std::shared_ptr<engine::ContentCache>& Cache() const { return cache_; }

 private:
  std::filesystem::path folder_;
  std::shared_ptr<engine::ContentCache> cache_;
};

// A level loaded cold, as the game loads one the first time in a run: a
// fresh library (nothing in memory) reads the level and every template,
// pose clip, sprite and material it names, and the level is instantiated in
// the running game. With `cache`, the library has the content cache that
// the game keeps between runs (filled by the first iteration, as by the
// game's first run); without, every file is parsed from its source.
void ColdLoad(benchmark::State& state, const std::shared_ptr<engine::ContentCache>& cache) {
  Game game;
  engine::Instantiate(*game.world, *game.content.Library().LoadTemplate("Scenes/Main"));
  const std::string path = "Levels/Level" + std::to_string(state.range(0));
  for (auto _ : state) {
    engine::ContentLibrary library({kContent}, game.content.Registry());
    game::RegisterAssetKinds(library);
    library.SetCache(cache);
    engine::TemplateRef level = library.LoadTemplate(path);
    engine::Node* instance = level ? engine::Instantiate(*game.world, *level) : nullptr;
    state.PauseTiming();
    if (instance) game.world->Destroy(instance);
    game.world->Tick(1.0f / 60.0f);
    state.ResumeTiming();
  }
}

// Arg: the level's number.
void BM_ColdLoadLevel(benchmark::State& state) {
  static const BenchCache cache;
  ColdLoad(state, cache.Cache());
}
BENCHMARK(BM_ColdLoadLevel)->DenseRange(1, 30)->Unit(benchmark::kMicrosecond);

void BM_ColdLoadLevelWithoutCache(benchmark::State& state) { ColdLoad(state, nullptr); }
BENCHMARK(BM_ColdLoadLevelWithoutCache)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// One frame of the whole game standing idle in a level.
void BM_IdleTick(benchmark::State& state) {
  Game game;
  engine::Instantiate(*game.world, *game.content.Library().LoadTemplate("Scenes/Main"));
  for (int i = 0; i < 60; ++i) game.world->Tick(1.0f / 60.0f);
  for (auto _ : state) game.world->Tick(1.0f / 60.0f);
}
BENCHMARK(BM_IdleTick)->Unit(benchmark::kMicrosecond);

}  // namespace

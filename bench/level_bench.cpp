// Loading, instantiating and ticking a level of the shipped content.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/content.h"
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

// A level loaded cold, as the game loads one the first time: a fresh
// library (nothing cached) parses the level and every template, pose clip,
// sprite and material it names, and the level is instantiated in the
// running game. Arg: the level's number.
void BM_ColdLoadLevel(benchmark::State& state) {
  Game game;
  engine::Instantiate(*game.world, *game.content.Library().LoadTemplate("Scenes/Main"));
  const std::string path = "Levels/Level" + std::to_string(state.range(0));
  for (auto _ : state) {
    engine::ContentLibrary library({kContent}, game.content.Registry());
    game::RegisterAssetKinds(library);
    engine::TemplateRef level = library.LoadTemplate(path);
    engine::Node* instance = level ? engine::Instantiate(*game.world, *level) : nullptr;
    state.PauseTiming();
    if (instance) game.world->Destroy(instance);
    game.world->Tick(1.0f / 60.0f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ColdLoadLevel)->DenseRange(1, 30)->Unit(benchmark::kMicrosecond);

// One frame of the whole game standing idle in a level.
void BM_IdleTick(benchmark::State& state) {
  Game game;
  engine::Instantiate(*game.world, *game.content.Library().LoadTemplate("Scenes/Main"));
  for (int i = 0; i < 60; ++i) game.world->Tick(1.0f / 60.0f);
  for (auto _ : state) game.world->Tick(1.0f / 60.0f);
}
BENCHMARK(BM_IdleTick)->Unit(benchmark::kMicrosecond);

}  // namespace

// The autoplay bot's plan of one throw on a shipped level: reading what the
// throw can meet and taking the walls from the level's physics, then
// tracing the fan of 720 sickle headings, as the bot does before each
// sickle throw. Arg: the level's number.
#include <benchmark/benchmark.h>

#include "app/runner/throw_scene.h"
#include "app/runner/throw_trace.h"
#include "bench/game_fixture.h"
#include "engine/core/node.h"
#include "engine/physics/physics_world.h"
#include "game/aiming/people_controller.h"
#include "game/aiming/sickle_manager.h"
#include "game/core/level_manager.h"
#include "game/core/scene_vocabulary.h"

namespace {

constexpr int kFanHeadings = 720;

void BM_PlanSickleThrow(benchmark::State& state) {
  bench::Game game;
  game.prefs.SetInt(game::keys::kLevelNumber, static_cast<int>(state.range(0)));
  engine::Instantiate(*game.world, *game.content.Library().LoadTemplate(game::paths::kMainScene));
  for (int i = 0; i < 30; ++i) game.world->Tick(1.0f / 60.0f);
  const game::LevelManager* levels = game::LevelManager::Instance();
  const game::SickleManager* throws = game::SickleManager::Instance();
  const engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(*game.world);
  if (!levels || !levels->Level || !throws || !throws->bornPos || !physics) {
    state.SkipWithError("the level did not load");
    return;
  }
  const engine::Vec3 aim = throws->peopleController->aim->Position();
  const engine::Vec3 origin{aim.x, throws->bornPos->Position().y, aim.z};
  const app::MotionWatch still;
  for (auto _ : state) {
    const app::ThrowScene scene = app::ReadThrowScene(*levels->Level, origin.y, still);
    const app::TraceWalls walls(*physics, scene);
    float worth = 0.0f;
    for (int i = 0; i < kFanHeadings; ++i) {
      const float heading = 360.0f * static_cast<float>(i) / kFanHeadings;
      worth += app::TraceSickle(walls, scene, origin, heading, 0.5f).worth;
    }
    benchmark::DoNotOptimize(worth);
  }
}
BENCHMARK(BM_PlanSickleThrow)->Arg(1)->Arg(5)->Arg(10)->Arg(18)->Arg(22)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

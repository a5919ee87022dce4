// Frames of a yard of the shipped ragdoll enemies standing in their idle
// pose: the cost per living enemy (per_enemy is the frame's time over
// the enemies in it), the same with one of them falling dead, and with all
// of them dead and lying where they were thrown.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/game_fixture.h"
#include "engine/assets/content.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ragdoll/ragdoll_rig.h"

namespace {

constexpr float kStep = 0.02f;  // seconds: one frame of exactly one physics step

// Units between neighbouring enemies in a row, unless a row asks for less.
constexpr float kEnemySpacing = 3.0f;

class Yard {
 public:
  Yard() {
    level_ = world_->CreateNode("Level");
    engine::Node* floor = world_->CreateNode("Floor", level_);
    floor->SetPosition({0, -0.25f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {60, 0.5f, 60};
  }

  // Enemies in rows `spacing` units apart, facing the camera's side.
  void AddEnemies(int count, float spacing = kEnemySpacing) {
    for (int i = 0; i < count; ++i, ++placed_) {
      const engine::Vec3 where(spacing * (static_cast<float>(placed_ % 10) - 4.5f), 0.0f,
                               spacing * static_cast<float>(placed_ / 10));
      enemies_.push_back(engine::Instantiate(*world_, *game_.content.Library().LoadTemplateOrThrow("Characters/Enemy"),
                                             level_, where, engine::QuatFromEuler({0, 180, 0})));
    }
  }
  // The last enemy dies and is thrown, as a kill throws it.
  void KillLast() { Kill(*enemies_.back(), 1.0f); }
  // Every enemy dies and is thrown, as a kill throws it.
  void KillAll() {
    for (std::size_t i = 0; i < enemies_.size(); ++i) Kill(*enemies_[i], i % 2 ? 1.0f : -1.0f);
  }
  // Replaces the last enemy with a new one.
  void ReplaceLast(float spacing = kEnemySpacing) {
    world_->Destroy(enemies_.back());
    enemies_.pop_back();
    --placed_;
    Step();
    AddEnemies(1, spacing);
  }
  void Settle(int steps = 50) {
    for (int i = 0; i < steps; ++i) Step();
  }
  void Step() { world_->Tick(kStep); }

 private:
  // Thrown towards +z (`along` 1) or -z (-1).
  static void Kill(engine::Node& enemy, float along) {
    engine::Node* rig = enemy.Find("Rig");
    auto* puppet = rig ? rig->GetComponent<engine::RagdollRig>() : nullptr;
    if (!puppet) return;
    puppet->SetState(engine::RagdollRig::State::Dead);
    if (auto* body = rig->Child(0)->GetComponent<engine::Rigidbody>()) {
      body->AddForce({0, 5000, 20000 * along}, engine::ForceMode::Force);
    }
  }

  bench::Game game_;
  engine::World* world_ = game_.world.get();
  engine::Node* level_ = nullptr;
  std::vector<engine::Node*> enemies_;
  int placed_ = 0;
};

void PerEnemy(benchmark::State& state, int enemies) {
  if (enemies > 0) {
    state.counters["per_enemy"] = benchmark::Counter(
        static_cast<double>(enemies), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
}

void BM_FrameWithLivingEnemies(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  Yard yard;
  yard.AddEnemies(enemies);
  yard.Settle();
  for (auto _ : state) yard.Step();
  PerEnemy(state, enemies);
}
BENCHMARK(BM_FrameWithLivingEnemies)->Arg(0)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

// Twenty enemies `spacing` units apart, the last of them killed and
// falling; a new one is killed every 100 frames, so that the measured frames
// are of the fall.
void FramesWithOneEnemyFalling(benchmark::State& state, float spacing) {
  Yard yard;
  yard.AddEnemies(20, spacing);
  yard.Settle();
  yard.KillLast();
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 100 == 0) {
      state.PauseTiming();
      yard.ReplaceLast(spacing);
      yard.Settle();
      yard.KillLast();
      state.ResumeTiming();
    }
    yard.Step();
  }
  PerEnemy(state, 20);
}

void BM_FrameWithOneEnemyFalling(benchmark::State& state) { FramesWithOneEnemyFalling(state, kEnemySpacing); }
BENCHMARK(BM_FrameWithOneEnemyFalling)->Unit(benchmark::kMicrosecond);

// Frames of twenty dead enemies 10 s after they were thrown: what bodies
// that have come to rest cost the step (on main before the rest rule, most
// of them were still awake).
void BM_FrameWithDeadEnemiesAtRest(benchmark::State& state) {
  Yard yard;
  yard.AddEnemies(20);
  yard.Settle();
  yard.KillAll();
  yard.Settle(500);
  for (auto _ : state) yard.Step();
  PerEnemy(state, 20);
}
BENCHMARK(BM_FrameWithDeadEnemiesAtRest)->Unit(benchmark::kMicrosecond);

// The same with the enemies shoulder to shoulder, 1.5 units apart: the
// falling body comes within reach of its living neighbours.
void BM_FrameWithOneEnemyFallingAmongOthers(benchmark::State& state) { FramesWithOneEnemyFalling(state, 1.5f); }
BENCHMARK(BM_FrameWithOneEnemyFallingAmongOthers)->Unit(benchmark::kMicrosecond);

}  // namespace

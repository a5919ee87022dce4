// One physics step of the game with projectiles in flight: the sickle's
// look-ahead is the hot path. The scene: an arena of about 50 colliders
// (walls, pillars and crates), the shipped weapon and enemy templates.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/game_fixture.h"
#include "engine/assets/content.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_solver.h"
#include "game/aiming/attack_type.h"
#include "game/core/scene_vocabulary.h"
#include "game/projectiles/move.h"

namespace {


class Arena {
 public:
  Arena() {
    level_ = world_->CreateNode("Level");
    spawn_ = world_->CreateNode("Spawn", level_);
    BuildWalls();
  }

  // Sickles flying round the arena, far enough apart not to meet.
  void ThrowSickles(int count) {
    for (int i = 0; i < count; ++i, ++thrown_) {
      engine::Node* node = engine::Instantiate(*world_, *game_.content.Library().LoadTemplateOrThrow("Weapons/Sickle"), spawn_,
                                               {-3.0f + 3.0f * (thrown_ % 3), 1.0f, -6.0f}, engine::IdentityQuat());
      node->GetComponent<game::Move>()->Init(20.0f + 40.0f * (thrown_ % 3), game::AttackType::Sickle);
    }
  }
  void AddEnemies(int count) {
    for (int i = 0; i < count; ++i) {
      engine::Instantiate(*world_, *game_.content.Library().LoadTemplateOrThrow("Characters/Enemy"), level_,
                          {-4.0f + 2.0f * i, 0.0f, 7.0f}, engine::QuatFromEuler({0, 180, 0}));
    }
  }
  void AddRopeWithLoad() {
    engine::Node* box = world_->CreateNode("Box", level_);
    box->SetPosition({0, 3, 3});
    box->AddComponent<engine::BoxCollider>();
    box->AddComponent<engine::Rigidbody>()->mass = 5.0f;
    engine::Node* solverNode = world_->CreateNode("RopeSolver", level_);
    solverNode->AddComponent<engine::RopeSolver>();
    engine::Node* ropeNode = world_->CreateNode("Rope", solverNode);
    auto* rope = ropeNode->AddComponent<engine::Rope>();
    rope->path = {{{0, 7, 3}, 1.0f}, {{0, 3.5f, 3}, 1.0f}};
    rope->resolution = 10;
    rope->pinStart = true;
    rope->loadBody = box->GetComponent<engine::Rigidbody>();
    rope->loadAnchor = {0, 0.5f, 0};
  }
  // Throws new sickles while fewer than `count` fly (each ends after its
  // twentieth ricochet), so that every measured step has them in flight.
  void KeepFlying(int count) {
    if (spawn_->ChildCount() < count) ThrowSickles(count - spawn_->ChildCount());
  }
  // Lets the bodies settle, so that the measured steps are steady flight.
  void Settle() {
    for (int i = 0; i < 30; ++i) Step();
  }
  // One frame of exactly one physics step.
  void Step() { world_->Tick(0.02f); }

 private:
  void Box(const engine::Vec3& position, const engine::Vec3& size, int layer) {
    engine::Node* node = world_->CreateNode("Wall", level_);
    node->SetPosition(position);
    node->SetLayer(layer);
    node->AddComponent<engine::BoxCollider>()->size = size;
  }
  void BuildWalls() {
    Box({0, -0.25f, 0}, {12, 0.5f, 20}, game::layers::kReflect);
    Box({0, 1, 9.25f}, {11, 2, 0.5f}, game::layers::kReflect);
    Box({0, 1, -9.25f}, {11, 2, 0.5f}, game::layers::kReflect);
    Box({5.25f, 1, 0}, {0.5f, 2, 18}, game::layers::kReflect);
    Box({-5.25f, 1, 0}, {0.5f, 2, 18}, game::layers::kReflect);
    // 45 pillars and crates, on reflecting and static layers.
    for (int row = 0; row < 9; ++row) {
      for (int column = 0; column < 5; ++column) {
        const int layer = (row + column) % 3 == 0 ? game::layers::kReflect : 18;
        Box({-4.0f + 2.0f * column, 1.0f, -7.0f + 1.8f * row}, {0.3f, 2.0f, 0.3f}, layer);
      }
    }
  }

  bench::Game game_;
  engine::World* world_ = game_.world.get();
  engine::Node* level_ = nullptr;
  engine::Node* spawn_ = nullptr;
  int thrown_ = 0;
};

void BM_StepWithSickles(benchmark::State& state) {
  const int sickles = static_cast<int>(state.range(0));
  Arena arena;
  arena.ThrowSickles(sickles);
  arena.Settle();
  for (auto _ : state) {
    state.PauseTiming();
    arena.KeepFlying(sickles);
    state.ResumeTiming();
    arena.Step();
  }
}
BENCHMARK(BM_StepWithSickles)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// Five ragdoll enemies, a rope with its load and three sickles.
void BM_StepBusyLevel(benchmark::State& state) {
  Arena arena;
  arena.AddEnemies(5);
  arena.AddRopeWithLoad();
  arena.ThrowSickles(3);
  arena.Settle();
  for (auto _ : state) {
    state.PauseTiming();
    arena.KeepFlying(3);
    state.ResumeTiming();
    arena.Step();
  }
}
BENCHMARK(BM_StepBusyLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

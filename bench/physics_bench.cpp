// Physics costs on a scene like a level: ~50 box and capsule colliders.
// Each BM_SeparateLookAheadRays* / BM_LookAheadFan* pair runs the same 180
// rays of a flying sickle, one Raycast at a time and as one fan: in the free
// space between the pieces, and with a wall just ahead. The *Nearest cases
// are the query the sickle makes: only the nearest hit of the fan;
// BM_LookAheadSpeedup times the two in turn and gives their ratio. BM_StepTenAwakeBodies
// is one physics step with ten bodies moving.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ray_fan.h"
#include "engine/physics/rigidbody.h"

namespace {

using engine::Vec3;

constexpr int kLookAheadMask = 66304;  // layers 8, 9 and 16
constexpr float kStep = 0.02f;         // seconds

// Walls, crates and standing capsules in a 16 x 16 area.
struct LevelScene {
  LevelScene() : physics(engine::PhysicsWorld::Install(world)) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-8.0f, 8.0f);
    std::uniform_real_distribution<float> size(0.5f, 2.5f);
    for (int i = 0; i < 50; ++i) {
      engine::Node* node = world.CreateNode("Piece" + std::to_string(i));
      node->SetPosition(Vec3(place(random), 0.5f, place(random)));
      node->SetEulerAngles(Vec3(0.0f, place(random) * 20.0f, 0.0f));
      node->SetLayer(i % 4 == 0 ? 12 : (i % 3 == 0 ? 9 : 8));
      if (i % 4 == 0) {
        auto* capsule = node->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
      } else {
        node->AddComponent<engine::BoxCollider>()->size = Vec3(size(random), 1.0f, size(random));
      }
    }
    world.Tick(kStep);
    MakeFans();
  }

  // Sickles flying through the free space between the pieces, each fan one
  // step's travel long, as the game casts them.
  void MakeFans() {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-8.0f, 8.0f);
    std::uniform_real_distribution<float> heading(0.0f, 360.0f);
    while (fans.size() < 64) {
      engine::RayFan fan;
      fan.center = Vec3(place(random), 0.5f, place(random));
      if (!physics.OverlapSphere(fan.center, 0.05f).empty()) continue;
      fan.direction = engine::HeadingDirection(heading(random)) * 15.0f;
      fan.radius = 0.01f;
      fan.length = 15.0f * kStep;
      fan.layerMask = kLookAheadMask;
      fans.push_back(fan);
    }
  }

  const engine::RayFan& Fan(std::size_t index) const { return fans[index % fans.size()]; }

  engine::World world;
  engine::PhysicsWorld& physics;
  std::vector<engine::RayFan> fans;
};

void BM_SeparateLookAheadRays(benchmark::State& state) {
  LevelScene scene;
  std::size_t index = 0;
  for (auto _ : state) {
    const engine::RayFan& fan = scene.Fan(index++);
    for (int k = 0; k < fan.count; ++k) {
      benchmark::DoNotOptimize(scene.physics.Raycast(engine::FanRayOrigin(fan, k), fan.direction, fan.length,
                                                     fan.layerMask));
    }
  }
}
BENCHMARK(BM_SeparateLookAheadRays);

void BM_LookAheadFan(benchmark::State& state) {
  LevelScene scene;
  std::size_t index = 0;
  for (auto _ : state) benchmark::DoNotOptimize(scene.physics.RaycastFan(scene.Fan(index++)));
}
BENCHMARK(BM_LookAheadFan);

// The sickle's own query: only the nearest hit of the fan on its layers.
bool OnSickleLayers(const engine::Node& node) {
  const int layer = node.Layer();
  return layer == 8 || layer == 9 || layer == 16;
}

void BM_LookAheadFanNearest(benchmark::State& state) {
  LevelScene scene;
  std::size_t index = 0;
  for (auto _ : state) benchmark::DoNotOptimize(scene.physics.RaycastFanNearest(scene.Fan(index++), OnSickleLayers));
}
BENCHMARK(BM_LookAheadFanNearest);

// A wall 0.2 ahead of a sickle, so that every ray of its fan hits.
engine::RayFan FanAgainstWall(LevelScene& scene) {
  engine::Node* wall = scene.world.CreateNode("Wall");
  wall->SetPosition(Vec3(0.0f, 0.5f, 20.2f));
  wall->SetLayer(8);
  wall->AddComponent<engine::BoxCollider>()->size = Vec3(4.0f, 1.0f, 0.2f);
  engine::RayFan fan = scene.Fan(0);
  fan.center = Vec3(0.0f, 0.5f, 19.8f);
  fan.direction = Vec3(0.0f, 0.0f, 15.0f);
  return fan;
}

void BM_SeparateLookAheadRaysAgainstWall(benchmark::State& state) {
  LevelScene scene;
  const engine::RayFan fan = FanAgainstWall(scene);
  for (auto _ : state) {
    for (int k = 0; k < fan.count; ++k) {
      benchmark::DoNotOptimize(scene.physics.Raycast(engine::FanRayOrigin(fan, k), fan.direction, fan.length,
                                                     fan.layerMask));
    }
  }
}
BENCHMARK(BM_SeparateLookAheadRaysAgainstWall);

void BM_LookAheadFanAgainstWall(benchmark::State& state) {
  LevelScene scene;
  const engine::RayFan fan = FanAgainstWall(scene);
  for (auto _ : state) benchmark::DoNotOptimize(scene.physics.RaycastFan(fan));
}
BENCHMARK(BM_LookAheadFanAgainstWall);

void BM_LookAheadFanNearestAgainstWall(benchmark::State& state) {
  LevelScene scene;
  const engine::RayFan fan = FanAgainstWall(scene);
  for (auto _ : state) benchmark::DoNotOptimize(scene.physics.RaycastFanNearest(fan, OnSickleLayers));
}
BENCHMARK(BM_LookAheadFanNearestAgainstWall);

// The thread's own processor time, which a busy machine's other work does
// not add to.
struct ThreadClock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<ThreadClock>;
  static time_point now() {
    timespec spec{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spec);
    return time_point(duration(static_cast<std::int64_t>(spec.tv_sec) * 1000000000 + spec.tv_nsec));
  }
};

// The two ways side by side, in turn each iteration, so that the machine's
// drift touches both alike: `speedup` is the separate casts' processor time
// over the fan's (the sickle's nearest-hit query), with a wall ahead (arg 1)
// or in free flight (arg 0).
void BM_LookAheadSpeedup(benchmark::State& state) {
  using Clock = ThreadClock;
  LevelScene scene;
  const bool againstWall = state.range(0) == 1;
  const engine::RayFan wallFan = againstWall ? FanAgainstWall(scene) : engine::RayFan{};
  std::size_t index = 0;
  Clock::duration separate{};
  Clock::duration fan{};
  // Each side a batch of fans between two clock readings, so that reading
  // the clock (a system call) weighs on neither.
  constexpr int kBatch = 16;
  for (auto _ : state) {
    const std::size_t first = index;
    const auto start = Clock::now();
    for (int b = 0; b < kBatch; ++b) {
      const engine::RayFan& cast = againstWall ? wallFan : scene.Fan(index++);
      for (int k = 0; k < cast.count; ++k) {
        benchmark::DoNotOptimize(scene.physics.Raycast(engine::FanRayOrigin(cast, k), cast.direction, cast.length,
                                                       cast.layerMask));
      }
    }
    const auto middle = Clock::now();
    index = first;
    for (int b = 0; b < kBatch; ++b) {
      const engine::RayFan& cast = againstWall ? wallFan : scene.Fan(index++);
      benchmark::DoNotOptimize(scene.physics.RaycastFanNearest(cast, OnSickleLayers));
    }
    const auto end = Clock::now();
    separate += middle - start;
    fan += end - middle;
  }
  state.counters["speedup"] = std::chrono::duration<double>(separate) / std::chrono::duration<double>(fan);
}
BENCHMARK(BM_LookAheadSpeedup)->Arg(0)->Arg(1);

void BM_StepTenAwakeBodies(benchmark::State& state) {
  LevelScene scene;
  std::vector<engine::Rigidbody*> bodies;
  for (int i = 0; i < 10; ++i) {
    engine::Node* node = scene.world.CreateNode("Body" + std::to_string(i));
    node->AddComponent<engine::BoxCollider>()->size = Vec3(0.5f);
    auto* body = node->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    bodies.push_back(body);
  }
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 50 == 0) {
      state.PauseTiming();
      // Back to the start of a lap, so that the bodies keep moving through the scene.
      for (int i = 0; i < 10; ++i) {
        bodies[static_cast<std::size_t>(i)]->GetNode().SetPosition(Vec3(-8.0f + 1.6f * static_cast<float>(i), 0.5f, -9.0f));
        bodies[static_cast<std::size_t>(i)]->SetVelocity(Vec3(0.0f, 0.0f, 6.0f));
      }
      state.ResumeTiming();
    }
    scene.physics.SimulatePhysicsStep(kStep);
    scene.physics.DeliverPhysicsEvents();
  }
}
BENCHMARK(BM_StepTenAwakeBodies);

}  // namespace

// Physics costs on a scene like a level: ~50 box and capsule colliders.
// BM_SeparateLookAheadRays and BM_LookAheadFan run the same 180 rays of a
// flying sickle, one Raycast at a time and as one fan; BM_StepTenAwakeBodies
// is one physics step with ten bodies moving.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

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
  }

  // A sickle somewhere in the scene, heading into it, casting one step's travel.
  engine::RayFan Fan(int index) const {
    engine::RayFan fan;
    fan.center = Vec3(-6.0f + 0.5f * static_cast<float>(index % 24), 0.5f, -6.0f + 0.3f * static_cast<float>(index % 40));
    fan.direction = engine::HeadingDirection(37.0f * static_cast<float>(index)) * 15.0f;
    fan.radius = 0.01f;
    fan.length = 15.0f * kStep;
    fan.layerMask = kLookAheadMask;
    return fan;
  }

  engine::World world;
  engine::PhysicsWorld& physics;
};

void BM_SeparateLookAheadRays(benchmark::State& state) {
  LevelScene scene;
  int index = 0;
  for (auto _ : state) {
    const engine::RayFan fan = scene.Fan(index++ % 64);
    for (int k = 0; k < fan.count; ++k) {
      benchmark::DoNotOptimize(scene.physics.Raycast(engine::FanRayOrigin(fan, k), fan.direction, fan.length,
                                                     fan.layerMask));
    }
  }
}
BENCHMARK(BM_SeparateLookAheadRays);

void BM_LookAheadFan(benchmark::State& state) {
  LevelScene scene;
  int index = 0;
  for (auto _ : state) benchmark::DoNotOptimize(scene.physics.RaycastFan(scene.Fan(index++ % 64)));
}
BENCHMARK(BM_LookAheadFan);

// The same fan where every ray runs into a wall just ahead.
void BM_LookAheadFanAgainstWall(benchmark::State& state) {
  LevelScene scene;
  engine::Node* wall = scene.world.CreateNode("Wall");
  wall->SetPosition(Vec3(0.0f, 0.5f, 20.2f));
  wall->SetLayer(8);
  wall->AddComponent<engine::BoxCollider>()->size = Vec3(4.0f, 1.0f, 0.2f);
  engine::RayFan fan = scene.Fan(0);
  fan.center = Vec3(0.0f, 0.5f, 19.8f);
  fan.direction = Vec3(0.0f, 0.0f, 15.0f);
  for (auto _ : state) benchmark::DoNotOptimize(scene.physics.RaycastFan(fan));
}
BENCHMARK(BM_LookAheadFanAgainstWall);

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

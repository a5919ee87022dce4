// A world with physics and a rope solver, and short ways to hang ropes,
// loads and rope colliders in it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_collider.h"
#include "engine/rope/rope_collider_registry.h"
#include "engine/rope/rope_solver.h"

namespace engine::testing_rope {

inline constexpr float kStep = 0.02f;  // seconds, the world's default fixed step

// One raised collision event: the physics step it came in and its contacts.
struct CollisionEvent {
  int step = 0;
  std::vector<RopeContact> contacts;
};

class RopeFixture : public ::testing::Test {
 protected:
  RopeFixture() {
    solver->onCollision.Add([this](RopeSolver&, const std::vector<RopeContact>& contacts) {
      events.push_back({stepCount, contacts});
    });
  }

  // A rope on a child of the solver's node at `position`, through `points`
  // (local to that node).
  Rope* MakeRope(const std::string& name, const Vec3& position, const std::vector<Vec3>& points, int resolution = 4) {
    Node* node = world.CreateNode(name, solverNode);
    node->SetPosition(position);
    auto* rope = node->AddComponent<Rope>();
    for (const Vec3& point : points) rope->path.push_back({point, 1.0f});
    rope->resolution = resolution;
    return rope;
  }
  // A rope of `length` hanging straight down from a pin at `top`.
  Rope* HangRope(const std::string& name, const Vec3& top, float length) {
    Rope* rope = MakeRope(name, top, {Vec3(0.0f), Vec3(0.0f, -length, 0.0f)}, 10);
    rope->pinStart = true;
    return rope;
  }
  // A dynamic box of `mass` kg.
  Rigidbody* MakeBox(const std::string& name, const Vec3& position, float mass, const Vec3& size) {
    Node* node = world.CreateNode(name);
    node->SetPosition(position);
    node->AddComponent<BoxCollider>()->size = size;
    auto* body = node->AddComponent<Rigidbody>();
    body->mass = mass;
    return body;
  }
  // A static box that touches ropes.
  RopeCollider* MakeCutter(const std::string& name, const Vec3& position, const Vec3& size) {
    Node* node = world.CreateNode(name);
    node->SetPosition(position);
    node->AddComponent<BoxCollider>()->size = size;
    return node->AddComponent<RopeCollider>();
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) {
      ++stepCount;
      world.Tick(kStep);
    }
  }
  void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }
  const RopeColliderEntry* Registered(int index) const {
    const RopeColliderRegistry* registry = RopeColliderRegistry::Find(world);
    return registry ? registry->Entry(index) : nullptr;
  }

  World world;
  PhysicsWorld& physics = PhysicsWorld::Install(world);
  Node* solverNode = world.CreateNode("Solver");
  RopeSolver* solver = solverNode->AddComponent<RopeSolver>();
  std::vector<CollisionEvent> events;
  int stepCount = 0;
};

}  // namespace engine::testing_rope

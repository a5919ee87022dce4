// A world with physics and short ways to build small scenes in code.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine::testing_physics {

inline constexpr float kStep = 0.02f;  // seconds, the world's default fixed step

// Writes "<name> <event> <other node>" for each physics callback it hears.
class EventRecorder : public Component {
 public:
  // The log is borrowed, so it must outlive every callback. The name is a label for the log lines
  // and need not match the node's name.
  EventRecorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnCollisionEnter(const Collision& collision) override {
    log_->push_back(name_ + " hit " + collision.node->Name());
    // Keeps the details of the latest collision only; the log holds the whole sequence.
    last = collision;
  }
  void OnTriggerEnter(Collider& other) override { log_->push_back(name_ + " enter " + other.GetNode().Name()); }
  void OnTriggerExit(Collider& other) override { log_->push_back(name_ + " exit " + other.GetNode().Name()); }
  Collision last;

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

class PhysicsFixture : public ::testing::Test {
 protected:
  Node* MakeNode(const std::string& name, const Vec3& position, Node* parent = nullptr) {
    Node* node = world.CreateNode(name, parent);
    // The position is set after parenting and is in world space: a child made at (10, 0, 0) under
    // a parent at (10, 0, 0) stays there.
    node->SetPosition(position);
    return node;
  }
  BoxCollider* AddBox(Node* node, const Vec3& size) {
    auto* box = node->AddComponent<BoxCollider>();
    box->size = size;
    return box;
  }
  SphereCollider* AddSphere(Node* node, float radius) {
    auto* sphere = node->AddComponent<SphereCollider>();
    sphere->radius = radius;
    return sphere;
  }
  Node* Ground(const std::string& name = "Ground") {
    // The box is 1 high and centred at -0.5, which puts its top at y = 0. Without a Rigidbody it
    // stays put.
    Node* node = MakeNode(name, Vec3(0.0f, -0.5f, 0.0f));
    AddBox(node, Vec3(20.0f, 1.0f, 20.0f));
    return node;
  }
  // A unit ball (radius 0.5) on a dynamic body.
  Rigidbody* Ball(const std::string& name, const Vec3& position) {
    Node* node = MakeNode(name, position);
    AddSphere(node, 0.5f);
    return node->AddComponent<Rigidbody>();
  }
  EventRecorder* Listen(Node* node, const std::string& name) {
    // All listeners write to the one events list, so its order is the order of the callbacks
    // across nodes.
    return node->AddComponent<EventRecorder>(&events, name);
  }
  void Steps(int count) {
    // Each tick advances by exactly one fixed step, so 50 steps make one second.
    for (int i = 0; i < count; ++i) world.Tick(kStep);
  }
  int CountEvents(const std::string& line) const {
    // Counts whole-line matches; part of a line does not count.
    return static_cast<int>(std::count(events.begin(), events.end(), line));
  }

  // Must be declared before physics, whose initializer installs into this world.
  World world;
  PhysicsWorld& physics = PhysicsWorld::Install(world);
  std::vector<std::string> events;
};

}  // namespace engine::testing_physics

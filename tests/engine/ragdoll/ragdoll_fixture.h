// A small stick-figure ragdoll built in code: hips, spine, head, two arms
// and two legs on joints, capsule colliders on layer 12, standing on a
// floor, and beside it the pose skeleton of the same names that the parts
// follow.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ragdoll/ragdoll_rig.h"

namespace engine::testing_ragdoll {

inline constexpr float kFrame = 1.0f / 60.0f;  // seconds, the headless frame
inline constexpr int kEnemyLayer = 12;

// One body part: where its pivot sits in its parent part and its shape.
struct PartLayout {
  const char* name;
  const char* parent;  // "" for the hips
  Vec3 local;          // pivot in the parent, world units
  float radius;
  float height;        // 0: a sphere
  float offsetY;       // collider centre along the part's local y
  int direction;       // capsule axis
  float mass;          // kg
};

inline const std::vector<PartLayout>& FigureParts() {
  static const std::vector<PartLayout> parts = {
      {"Hips", "", Vec3(0.0f, 1.0f, 0.0f), 0.15f, 0.5f, 0.0f, 0, 10.0f},
      {"Spine", "Hips", Vec3(0.0f, 0.15f, 0.0f), 0.15f, 0.6f, 0.3f, 1, 10.0f},
      {"Head", "Spine", Vec3(0.0f, 0.65f, 0.0f), 0.15f, 0.0f, 0.15f, 1, 4.0f},
      {"UpperArmL", "Spine", Vec3(-0.25f, 0.5f, 0.0f), 0.06f, 0.5f, -0.25f, 1, 2.0f},
      {"UpperArmR", "Spine", Vec3(0.25f, 0.5f, 0.0f), 0.06f, 0.5f, -0.25f, 1, 2.0f},
      {"UpperLegL", "Hips", Vec3(-0.12f, -0.15f, 0.0f), 0.08f, 0.8f, -0.4f, 1, 4.0f},
      {"UpperLegR", "Hips", Vec3(0.12f, -0.15f, 0.0f), 0.08f, 0.8f, -0.4f, 1, 4.0f},
  };
  return parts;
}

class RagdollFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Node* floor = world.CreateNode("Floor");
    floor->SetPosition(Vec3(0.0f, -0.5f, 0.0f));
    floor->AddComponent<BoxCollider>()->size = Vec3(100.0f, 1.0f, 100.0f);
    rig = MakeFigure("Enemy", Vec3(0.0f));
    enemy = rig->GetNode().Parent();
    character = enemy->Find("Character");
  }

  // A figure standing at `at`: its rig and, beside the rig, the character
  // node holding the pose skeleton.
  RagdollRig* MakeFigure(const std::string& name, const Vec3& at) {
    Node* root = world.CreateNode(name);
    root->SetPosition(at);
    Node* rigNode = world.CreateNode("Rig", root);
    Node* pose = world.CreateNode("Pose", world.CreateNode("Character", root));
    for (const PartLayout& layout : FigureParts()) {
      Node* parent = layout.parent[0] ? rigNode->Find(PathOf(layout.parent)) : rigNode;
      MakePart(layout, parent);
      Node* boneParent = layout.parent[0] ? pose->Find(PathOf(layout.parent)) : pose;
      world.CreateNode(layout.name, boneParent)->SetLocalPosition(layout.local);
    }
    auto* figure = rigNode->AddComponent<RagdollRig>();
    figure->poseRoot = pose->Child(0);
    return figure;
  }

  // The path of a part below the rig node (and of its bone below the pose node).
  static std::string PathOf(const std::string& name) {
    std::string path = name;
    for (const PartLayout* layout = Find(name); layout && layout->parent[0]; layout = Find(layout->parent)) {
      path = std::string(layout->parent) + "/" + path;
    }
    return path;
  }
  static const PartLayout* Find(const std::string& name) {
    for (const PartLayout& layout : FigureParts()) {
      if (name == layout.name) return &layout;
    }
    return nullptr;
  }

  void MakePart(const PartLayout& layout, Node* parent) {
    Node* node = world.CreateNode(layout.name, parent);
    node->SetLayer(kEnemyLayer);
    node->SetLocalPosition(layout.local);
    if (layout.height > 0.0f) {
      auto* capsule = node->AddComponent<CapsuleCollider>();
      capsule->radius = layout.radius;
      capsule->height = layout.height;
      capsule->direction = layout.direction;
      capsule->center = Vec3(0.0f, layout.offsetY, 0.0f);
    } else {
      auto* sphere = node->AddComponent<SphereCollider>();
      sphere->radius = layout.radius;
      sphere->center = Vec3(0.0f, layout.offsetY, 0.0f);
    }
    auto* body = node->AddComponent<Rigidbody>();
    body->mass = layout.mass;
    body->angularDrag = 0.5f;
    if (!layout.parent[0]) return;
    auto* joint = node->AddComponent<CharacterJoint>();
    joint->connectedBody = parent->GetComponent<Rigidbody>();
    joint->swingLimit1 = 70.0f;
    joint->swingLimit2 = 70.0f;
    joint->twistLimit = 30.0f;
  }

  Node* Part(const std::string& name) const { return enemy->Find("Rig/" + PathOf(name)); }
  Node* Bone(const std::string& name) const { return character->Find("Pose/" + PathOf(name)); }
  Rigidbody* Body(const std::string& name) const { return Part(name)->GetComponent<Rigidbody>(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Tick(kFrame);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  // The largest distance between a part and its bone, world units.
  float WorstPositionError() const {
    float worst = 0.0f;
    for (const PartLayout& layout : FigureParts()) {
      worst = std::max(worst, glm::distance(Part(layout.name)->Position(), Bone(layout.name)->Position()));
    }
    return worst;
  }
  // The largest angle between a part's rotation and its bone's, degrees.
  float WorstRotationError() const {
    float worst = 0.0f;
    for (const PartLayout& layout : FigureParts()) {
      const float dot = std::abs(glm::dot(Part(layout.name)->Rotation(), Bone(layout.name)->Rotation()));
      worst = std::max(worst, glm::degrees(2.0f * std::acos(std::min(1.0f, dot))));
    }
    return worst;
  }

  World world;
  PhysicsWorld& physics = PhysicsWorld::Install(world);
  Node* enemy = nullptr;
  Node* character = nullptr;
  RagdollRig* rig = nullptr;
};

}  // namespace engine::testing_ragdoll

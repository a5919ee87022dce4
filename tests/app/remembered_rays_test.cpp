// Remembered rays answer as a fresh snapshot does, plan after plan, however
// the scene changed between them.
#include "app/runner/remembered_rays.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_scene_fixture.h"

namespace app {
namespace {

using engine::Vec3;

struct Ray {
  Vec3 origin;
  Vec3 direction;
  float length;
};

template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class RememberedRaysTest : public engine::testing_physics::PhysicsFixture {
 protected:
  // Walls in a ring round the middle, each a box, a capsule or a ball.
  void BuildWalls() {
    for (int i = 0; i < 12; ++i) {
      const Vec3 at = engine::HeadingDirection(30.0f * static_cast<float>(i)) * 4.0f + Vec3(0.0f, 1.0f, 0.0f);
      engine::Node* node = MakeNode("Wall" + std::to_string(i), at);
      node->SetEulerAngles(Vec3(0.0f, 30.0f * static_cast<float>(i), 0.0f));
      if (i % 3 == 0) {
        AddSphere(node, 0.6f);
      } else if (i % 3 == 1) {
        auto* capsule = node->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 2.0f;
      } else {
        AddBox(node, Vec3(2.0f, 2.0f, 0.3f));
      }
      walls.push_back(node);
    }
    physics.SyncTransforms();
  }

  // A fan from near the middle, as a plan casts it.
  std::vector<Ray> Fan() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    std::vector<Ray> rays;
    for (int i = 0; i < 360; ++i) {
      rays.push_back({Vec3(jitter(random), 1.0f + jitter(random), jitter(random)),
                      engine::HeadingDirection(static_cast<float>(i)), 3.0f + 0.01f * static_cast<float>(i)});
    }
    return rays;
  }

  // Casts the fan through `remembered` and through a fresh snapshot; the
  // count of rays that hit something, after checking every answer is the same.
  int ExpectSameAsFresh(const RememberedRays& remembered, const std::string& label) {
    const engine::RaySnapshot fresh = physics.SnapshotRays(engine::kAllLayers);
    int hits = 0;
    for (const Ray& ray : Fan()) {
      const auto expected = fresh.Raycast(ray.origin, ray.direction, ray.length);
      const auto got = remembered.Raycast(ray.origin, ray.direction, ray.length);
      EXPECT_EQ(got.has_value(), expected.has_value()) << label;
      if (!got || !expected) continue;
      ++hits;
      EXPECT_EQ(got->collider, expected->collider) << label;
      EXPECT_EQ(got->node, expected->node) << label;
      EXPECT_TRUE(SameBits(got->distance, expected->distance)) << label;
      EXPECT_TRUE(SameBits(got->point, expected->point)) << label;
      EXPECT_TRUE(SameBits(got->normal, expected->normal)) << label;
    }
    return hits;
  }

  std::vector<engine::Node*> walls;
};

TEST_F(RememberedRaysTest, AnswersAsAFreshSnapshotAfterEachChangeToTheScene) {
  struct Change {
    const char* what;
    std::function<void(std::vector<engine::Node*>&)> make;
  };
  const std::vector<Change> changes = {
      {"nothing", [](std::vector<engine::Node*>&) {}},
      {"a wall moved by a hair",
       [](std::vector<engine::Node*>& walls) { walls[2]->SetPosition(walls[2]->Position() + Vec3(1e-5f, 0.0f, 0.0f)); }},
      {"a wall turned", [](std::vector<engine::Node*>& walls) { walls[5]->SetEulerAngles(Vec3(0.0f, 10.0f, 0.0f)); }},
      {"a wall grown", [](std::vector<engine::Node*>& walls) { walls[8]->GetComponent<engine::BoxCollider>()->size.x = 5.0f; }},
      {"a wall taken away", [](std::vector<engine::Node*>& walls) { walls[3]->GetComponent<engine::Collider>()->SetEnabled(false); }},
      // Its hits now name the body's node.
      {"a wall carried by a body",
       [this](std::vector<engine::Node*>& walls) {
         engine::Node* carrier = MakeNode("Carrier", walls[6]->Position());
         carrier->AddComponent<engine::Rigidbody>()->isKinematic = true;
         walls[6]->SetParent(carrier);
       }},
      {"nothing again", [](std::vector<engine::Node*>&) {}},
  };
  BuildWalls();
  RememberedRays remembered(physics.SnapshotRays(engine::kAllLayers));
  ASSERT_GT(ExpectSameAsFresh(remembered, "first plan"), 100);
  for (const Change& change : changes) {
    // Two plans of a still scene: the second answers from what the first kept.
    for (const char* plan : {"still", "still again"}) {
      remembered.Renew(physics.SnapshotRays(engine::kAllLayers));
      ExpectSameAsFresh(remembered, std::string(plan) + " before " + change.what);
    }
    change.make(walls);
    physics.SyncTransforms();
    remembered.Renew(physics.SnapshotRays(engine::kAllLayers));
    ExpectSameAsFresh(remembered, change.what);
    // A second look in the same plan answers as well.
    ExpectSameAsFresh(remembered, std::string(change.what) + ", asked again");
  }
}

TEST_F(RememberedRaysTest, SnapshotsAreTheSameOnlyWhileTheirCollidersStandAsTheyStood) {
  BuildWalls();
  const engine::RaySnapshot before = physics.SnapshotRays(engine::kAllLayers);
  EXPECT_TRUE(physics.SnapshotRays(engine::kAllLayers).SameAs(before));
  // Another mask that holds the same colliders makes the same snapshot.
  EXPECT_TRUE(physics.SnapshotRays(1 << 0).SameAs(before));
  EXPECT_FALSE(physics.SnapshotRays(1 << 5).SameAs(before));
  EXPECT_FALSE(physics.SnapshotRays(engine::kAllLayers, {walls[0]->GetComponent<engine::Collider>()}).SameAs(before));
  walls[4]->SetPosition(walls[4]->Position() + Vec3(0.0f, 1e-5f, 0.0f));
  physics.SyncTransforms();
  EXPECT_FALSE(physics.SnapshotRays(engine::kAllLayers).SameAs(before));
}

}  // namespace
}  // namespace app

/*
 * Compares the fast ways of casting many rays with plain raycasts over random scenes. A seeded
 * generator builds the scene, lets its bodies drift for a few steps, then draws fans or rays; each
 * is answered by the fast path and by one Raycast per ray, and the fan test adds a loop over all
 * colliders. Nothing moves while answers are compared, since a step between them would make them
 * differ for good reason. A last test pins where the rays of a fan start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/physics/ray_fan.h"
#include "engine/physics/ray_snapshot.h"
#include "physics_scene_fixture.h"

namespace engine::testing_physics {
namespace {

// Random scenes of boxes, capsules and spheres on several layers, some
// static, some parts of kinematic or drifting dynamic bodies, a few triggers.
class RayFanTest : public PhysicsFixture, public ::testing::WithParamInterface<unsigned> {
 protected:
  // Every draw advances the one generator, so adding, removing or reordering draws changes
  // everything that follows. The distributions differ between standard libraries, which is why the
  // tests compare answers with each other and not with stored numbers.
  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
  int Pick(std::initializer_list<int> choices) {
    const auto index = std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random);
    // Repeated entries act as weights: {0, 0, 1, 1, 2} gives 0 and 1 two chances in five each and
    // 2 one chance.
    return *(choices.begin() + index);
  }

  void BuildScene(int count) {
    // Without gravity the dynamic bodies drift near the rays instead of falling out of the scene.
    physics.SetGravity(Vec3(0.0f));
    for (int i = 0; i < count; ++i) {
      Node* node = MakeNode("N" + std::to_string(i), Vec3(Uniform(-6, 6), Uniform(-1, 1), Uniform(-6, 6)));
      node->SetEulerAngles(Vec3(Uniform(0, 360), Uniform(0, 360), Uniform(0, 360)));
      node->SetLayer(Pick({8, 9, 16, 0, 12}));
      Collider* collider = nullptr;
      switch (Pick({0, 0, 1, 1, 2})) {
        case 0:
          collider = AddBox(node, Vec3(Uniform(0.2f, 2), Uniform(0.2f, 2), Uniform(0.2f, 2)));
          break;
        case 1: {
          auto* capsule = node->AddComponent<CapsuleCollider>();
          capsule->radius = Uniform(0.1f, 0.6f);
          // The height can be less than twice the radius, such as 0.2 with 0.6, so capsules
          // without a straight part are covered too.
          capsule->height = Uniform(0.2f, 3.0f);
          capsule->direction = Pick({0, 1, 2});
          collider = capsule;
          break;
        }
        default:
          collider = AddSphere(node, Uniform(0.1f, 1.0f));
      }
      collider->isTrigger = Pick({0, 0, 0, 0, 1}) == 1;
      colliders.push_back(collider);
      // Three in five nodes get no body, one in five a kinematic one and one in five a dynamic
      // one.
      const int motion = Pick({0, 0, 0, 1, 2});
      if (motion > 0) {
        auto* body = node->AddComponent<Rigidbody>();
        body->isKinematic = motion == 1;
        body->SetVelocity(Vec3(Uniform(-2, 2), 0.0f, Uniform(-2, 2)));
      }
    }
    Steps(5);  // let the dynamic bodies drift away from where they were made
  }

  RayFan RandomFan() {
    RayFan fan;
    fan.center = Vec3(Uniform(-6, 6), Uniform(-1, 1), Uniform(-6, 6));
    // The direction is 15 long on purpose: only its heading may matter, as the reach is set by the
    // length below.
    fan.direction = HeadingDirection(Uniform(0, 360)) * 15.0f;
    // Radii are 0.01, 0.5 or 1.5 and lengths 0.3, 2 or 6, from nearly a single point to a wide
    // arc. The count keeps its default.
    fan.radius = static_cast<float>(Pick({1, 50, 150})) * 0.01f;
    fan.length = static_cast<float>(Pick({3, 20, 60})) * 0.1f;
    fan.layerMask = Pick({66304, kAllLayers, -130});
    fan.includeTriggers = Pick({0, 1}) == 1;
    return fan;
  }

  // The nearest entry over every collider's current shape, without the broadphase.
  std::optional<std::pair<Collider*, float>> BruteForce(const RayFan& fan, int k) const {
    std::optional<std::pair<Collider*, float>> best;
    const Vec3 origin = FanRayOrigin(fan, k);
    for (Collider* collider : colliders) {
      // These two checks repeat the filter rules of the real query: triggers only on request, and
      // the collider's own layer must be in the mask.
      if (collider->isTrigger && !fan.includeTriggers) continue;
      if (!LayerInMask(collider->GetNode().Layer(), fan.layerMask)) continue;
      const auto entry = RayEnterShape(collider->WorldGeometry(), origin, SafeNormalize(fan.direction), fan.length);
      // The strict comparison keeps the first collider made when two are equally near.
      if (entry && (!best || entry->distance < best->second)) best.emplace(collider, entry->distance);
    }
    return best;
  }

  // Each test gets a new fixture, so its draws start again from the seed.
  std::mt19937 random{GetParam()};
  // Borrowed from the nodes, in creation order; valid as long as no node is destroyed.
  std::vector<Collider*> colliders;
};

TEST_P(RayFanTest, FanGivesTheSameHitsAsOneCastPerRay) {
  BuildScene(50);
  int hitRays = 0;
  for (int f = 0; f < 40; ++f) {
    const RayFan fan = RandomFan();
    const auto fanHits = physics.RaycastFan(fan);
    // A fan gives one entry per ray, empty for a miss, so index k is ray k. The loop below indexes
    // by it and must not run on a wrong size.
    ASSERT_EQ(fanHits.size(), static_cast<std::size_t>(fan.count));
    for (int k = 0; k < fan.count; ++k) {
      const auto single =
          physics.Raycast(FanRayOrigin(fan, k), fan.direction, fan.length, fan.layerMask, fan.includeTriggers);
      const auto& fromFan = fanHits[static_cast<std::size_t>(k)];
      const auto expected = BruteForce(fan, k);
      // Fatal checks, because the lines below dereference all three results once the single cast
      // has hit.
      ASSERT_EQ(fromFan.has_value(), single.has_value()) << "fan " << f << " ray " << k;
      ASSERT_EQ(expected.has_value(), single.has_value()) << "fan " << f << " ray " << k;
      if (!single) continue;
      ++hitRays;
      EXPECT_EQ(fromFan->collider.Get(), single->collider.Get()) << "fan " << f << " ray " << k;
      EXPECT_NEAR(fromFan->distance, single->distance, 1e-4f) << "fan " << f << " ray " << k;
      EXPECT_EQ(fromFan->node.Get(), single->node.Get());
      // Only the distance is compared with the loop over all colliders; the choice of collider is
      // checked against the single cast above.
      EXPECT_NEAR(single->distance, expected->second, 1e-4f) << "fan " << f << " ray " << k;
    }
  }
  EXPECT_GT(hitRays, 500);  // the scenes are dense enough to test something
}

TEST_P(RayFanTest, NearestOfTheFanIsTheNearestOfOneCastPerRayAmongKeptNodes) {
  BuildScene(50);
  // Of the layers in the scene (8, 9, 16, 0 and 12) this drops only 9. It judges the hit's node,
  // which is the body's node where there is one.
  const auto keepEvenLayers = [](const Node& node) { return node.Layer() % 2 == 0; };
  int found = 0;
  for (int f = 0; f < 40; ++f) {
    const RayFan fan = RandomFan();
    std::optional<RaycastHit> expected;
    for (int k = 0; k < fan.count; ++k) {
      // One cast per ray; its closest hit counts only when its node is kept.
      const auto hit =
          physics.Raycast(FanRayOrigin(fan, k), fan.direction, fan.length, fan.layerMask, fan.includeTriggers);
      // A ray whose closest hit is dropped gives nothing: the filter does not look behind that
      // hit. With closest hits at 1 (dropped) and 3 (kept), the answer is 3, even if the first ray
      // would meet a kept node at 2.
      if (hit && keepEvenLayers(*hit->node) && (!expected || hit->distance < expected->distance)) expected = hit;
    }
    const auto nearest = physics.RaycastFanNearest(fan, keepEvenLayers);
    ASSERT_EQ(nearest.has_value(), expected.has_value()) << "fan " << f;
    if (!expected) continue;
    ++found;
    EXPECT_EQ(nearest->collider.Get(), expected->collider.Get()) << "fan " << f;
    EXPECT_NEAR(nearest->distance, expected->distance, 1e-4f) << "fan " << f;
  }
  EXPECT_GT(found, 5);
}

// A snapshot answers each ray as Raycast does, while nothing moves: rays
// from all over the scene, short and past its end, on several layer masks,
// with some colliders left out (which Raycast sees: the nearest of the
// others is the first of RaycastAll's hits not left out).
TEST_P(RayFanTest, SnapshotGivesTheSameHitsAsRaycast) {
  BuildScene(50);
  std::vector<const Collider*> leftOut;
  // Takes indices 0, 7, 14 and so on to 49, which is 8 of the 50 colliders.
  for (std::size_t i = 0; i < colliders.size(); i += 7) leftOut.push_back(colliders[i]);
  int hitRays = 0;
  for (const int mask : {66304, kAllLayers, -130}) {
    // Both snapshots are taken after the last step, so they describe the same poses that Raycast
    // sees below.
    const RaySnapshot snapshot = physics.SnapshotRays(mask);
    const RaySnapshot without = physics.SnapshotRays(mask, leftOut);
    for (int r = 0; r < 400; ++r) {
      const Vec3 origin(Uniform(-8, 8), Uniform(-1.5f, 1.5f), Uniform(-8, 8));
      // Not normalized, so the snapshot must treat the direction's length as Raycast does.
      const Vec3 direction(Uniform(-1, 1), Uniform(-0.2f, 0.2f), Uniform(-1, 1));
      const float length = static_cast<float>(Pick({5, 40, 1000})) * 0.1f;
      // Triggers are left out by default here, so the snapshot, which is given no such choice,
      // must leave them out as well.
      const auto expected = physics.Raycast(origin, direction, length, mask);
      const auto hit = snapshot.Raycast(origin, direction, length);
      ASSERT_EQ(hit.has_value(), expected.has_value()) << "mask " << mask << " ray " << r;
      if (expected) {
        ++hitRays;
        EXPECT_EQ(hit->collider, expected->collider.Get()) << "mask " << mask << " ray " << r;
        EXPECT_EQ(hit->node, expected->node.Get());
        // Exact equality, unlike the tolerance in the fan tests: the snapshot must arrive at the
        // very same numbers.
        EXPECT_EQ(hit->distance, expected->distance);
        EXPECT_EQ(hit->point, expected->point);
        EXPECT_EQ(hit->normal, expected->normal);
      }
      std::optional<RaycastHit> expectedKept;
      for (const RaycastHit& each : physics.RaycastAll(origin, direction, length, mask)) {
        // RaycastAll is sorted by distance, so the first hit that is not left out is the nearest
        // of those that remain.
        if (std::find(leftOut.begin(), leftOut.end(), each.collider.Get()) != leftOut.end()) continue;
        expectedKept = each;
        break;
      }
      const auto kept = without.Raycast(origin, direction, length);
      ASSERT_EQ(kept.has_value(), expectedKept.has_value()) << "mask " << mask << " ray " << r;
      if (expectedKept) {
        EXPECT_EQ(kept->collider, expectedKept->collider.Get()) << "mask " << mask << " ray " << r;
        EXPECT_EQ(kept->distance, expectedKept->distance);
      }
    }
  }
  EXPECT_GT(hitRays, 100);  // the scenes are dense enough to test something
}

// The end of the range is exclusive: seeds 1 to 8, each run through all the tests of the suite.
INSTANTIATE_TEST_SUITE_P(Seeds, RayFanTest, ::testing::Range(1u, 9u));

TEST(RayFanOrigins, LieOnTheFrontHalfCircleAroundTheCentre) {
  RayFan fan;
  fan.center = Vec3(1.0f, 2.0f, 3.0f);
  fan.direction = Vec3(0.0f, 0.0f, 15.0f);
  fan.radius = 0.01f;
  // Ray k starts at k - 90 degrees from the fan's direction, one degree apart. The offset is the
  // radius alone, 0.01, and does not grow with the direction's length of 15.
  const Vec3 first = FanRayOrigin(fan, 0);     // -90 degrees: to the left (-x)
  const Vec3 middle = FanRayOrigin(fan, 90);   // 0 degrees: straight ahead
  const Vec3 last = FanRayOrigin(fan, 179);    // 89 degrees: nearly to the right
  EXPECT_NEAR(glm::length(first - Vec3(0.99f, 2.0f, 3.0f)), 0.0f, 1e-6f);
  EXPECT_NEAR(glm::length(middle - Vec3(1.0f, 2.0f, 3.01f)), 0.0f, 1e-6f);
  EXPECT_NEAR(last.x - 1.0f, 0.01f * std::sin(glm::radians(89.0f)), 1e-6f);
}

}  // namespace
}  // namespace engine::testing_physics

/*
 * Checks the physics world's queries against scenes whose answers can be worked out by hand:
 * raycasts, sphere overlaps, closest points and the search for dynamic bodies in a box. Most tests
 * place colliders and query at once, without a step; the dynamic body test steps the world between
 * changes because it follows bodies as they change state. The last test asks the same questions
 * through the static facade, which finds its physics by way of the current world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics.h"
#include "physics_scene_fixture.h"

namespace engine::testing_physics {
namespace {

using QueriesTest = PhysicsFixture;

TEST_F(QueriesTest, RaycastTakesTheNearestColliderOnTheMaskedLayers) {
  Node* ignored = MakeNode("Ignored", Vec3(0.0f, 0.0f, 2.0f));  // layer 7: outside the aiming mask
  AddBox(ignored, Vec3(1.0f));
  ignored->SetLayer(7);
  Node* wall = MakeNode("Wall", Vec3(0.0f, 0.0f, 5.0f));
  AddBox(wall, Vec3(4.0f, 4.0f, 1.0f));
  wall->SetLayer(8);
  Node* far = MakeNode("Far", Vec3(0.0f, 0.0f, 9.0f));
  AddBox(far, Vec3(4.0f, 4.0f, 1.0f));
  far->SetLayer(8);

  // The mask -130 leaves out layers 0 and 7, so the ray passes the box at z = 2. The wall is 1
  // deep around z = 5, so its front face is at 4.5 and the normal points back at the origin.
  const auto aimed = physics.Raycast(Vec3(0.0f), kForward, kUnlimitedDistance, -130);
  ASSERT_TRUE(aimed);
  EXPECT_EQ(aimed->node.Get(), wall);
  EXPECT_NEAR(aimed->distance, 4.5f, 1e-5f);
  EXPECT_NEAR(aimed->point.z, 4.5f, 1e-5f);
  EXPECT_NEAR(aimed->normal.z, -1.0f, 1e-5f);

  // With the default mask the layer 7 box counts again and is the nearest.
  const auto all = physics.Raycast(Vec3(0.0f), kForward);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->node.Get(), ignored);
  EXPECT_FALSE(physics.Raycast(Vec3(0.0f), kForward, 4.4f, -130));  // too short
  // None of the three boxes is on layer 16.
  EXPECT_FALSE(physics.Raycast(Vec3(0.0f), kForward, kUnlimitedDistance, 1 << 16));

  // The hits come sorted, nearest first; callers may rely on that order.
  const auto hits = physics.RaycastAll(Vec3(0.0f), kForward, 100.0f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].node.Get(), ignored);
  EXPECT_EQ(hits[1].node.Get(), wall);
  EXPECT_EQ(hits[2].node.Get(), far);
}

TEST_F(QueriesTest, HitNodeIsTheBodysNodeElseTheCollidersNode) {
  Node* bodyNode = MakeNode("Body", Vec3(0.0f, 0.0f, 5.0f));
  Rigidbody* body = bodyNode->AddComponent<Rigidbody>();
  body->isKinematic = true;
  // The part has a collider but no body of its own, so it belongs to the kinematic body on its
  // parent.
  Node* part = MakeNode("Part", Vec3(0.0f, 0.0f, 5.0f), bodyNode);
  BoxCollider* partBox = AddBox(part, Vec3(1.0f));
  Node* wall = MakeNode("Wall", Vec3(3.0f, 0.0f, 5.0f));
  BoxCollider* wallBox = AddBox(wall, Vec3(1.0f));

  const auto onBody = physics.Raycast(Vec3(0.0f), kForward, 10.0f);
  ASSERT_TRUE(onBody);
  EXPECT_EQ(onBody->collider.Get(), partBox);
  EXPECT_EQ(onBody->rigidbody.Get(), body);
  // The hit keeps the part's own collider but names the body's node, so a compound body is
  // reported as one object.
  EXPECT_EQ(onBody->node.Get(), bodyNode);

  const auto onWall = physics.Raycast(Vec3(3.0f, 0.0f, 0.0f), kForward, 10.0f);
  ASSERT_TRUE(onWall);
  EXPECT_EQ(onWall->collider.Get(), wallBox);
  EXPECT_FALSE(onWall->rigidbody.Get());
  EXPECT_EQ(onWall->node.Get(), wall);
}

TEST_F(QueriesTest, RaysIgnoreTriggersUnlessAskedAndNeverHitFromInside) {
  Node* zone = MakeNode("Zone", Vec3(0.0f, 0.0f, 3.0f));
  AddBox(zone, Vec3(1.0f))->isTrigger = true;
  Node* wall = MakeNode("Wall", Vec3(0.0f, 0.0f, 6.0f));
  AddBox(wall, Vec3(1.0f));
  // The zone is nearer but is a trigger, which rays skip unless the last argument asks for them.
  EXPECT_EQ(physics.Raycast(Vec3(0.0f), kForward)->node.Get(), wall);
  EXPECT_EQ(physics.Raycast(Vec3(0.0f), kForward, kUnlimitedDistance, kAllLayers, true)->node.Get(), zone);
  // The ray starts at the wall's centre and leaves through its face without a hit. The zone lies
  // further along it but is a trigger, so the result is empty.
  const auto fromInside = physics.Raycast(Vec3(0.0f, 0.0f, 6.0f), -kForward, 20.0f);
  EXPECT_FALSE(fromInside);
  // A zero direction cannot be normalized and a NaN length compares false with everything; both
  // must give no hit instead of a meaningless one.
  EXPECT_FALSE(physics.Raycast(Vec3(0.0f), Vec3(0.0f), 10.0f));
  EXPECT_FALSE(physics.Raycast(Vec3(0.0f), kForward, std::nanf("")));
}

TEST_F(QueriesTest, OverlapSphereListsCollidersInCreationOrder) {
  // The body node has no collider itself, so only its child can appear in the list.
  Node* bodyNode = MakeNode("Body", Vec3(0.0f));
  bodyNode->AddComponent<Rigidbody>()->isKinematic = true;
  Node* c = MakeNode("C", Vec3(1.0f, 0.0f, 0.0f));
  AddBox(c, Vec3(0.5f));
  // The sphere's near side is at 1.5 - 0.5 = 1.0, inside the query radius of 1.2 although its
  // centre is outside.
  Node* a = MakeNode("A", Vec3(0.0f, 0.0f, 1.5f), bodyNode);
  AddSphere(a, 0.5f);
  Node* far = MakeNode("Far", Vec3(10.0f, 0.0f, 0.0f));
  AddBox(far, Vec3(1.0f));
  Node* b = MakeNode("B", Vec3(-1.0f, 0.0f, 0.0f));
  AddBox(b, Vec3(0.5f))->isTrigger = true;
  b->SetLayer(12);

  std::vector<std::string> names;
  for (Collider* collider : physics.OverlapSphere(Vec3(0.0f), 1.2f)) names.push_back(collider->GetNode().Name());
  // The expected order is neither alphabetical nor by distance, so it can only come from creation.
  // Being under a body does not move A, and the trigger B is listed by default.
  EXPECT_EQ(names, (std::vector<std::string>{"C", "A", "B"}));

  const auto enemies = physics.OverlapSphere(Vec3(0.0f), 1.2f, 1 << 12);
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0]->GetNode().Name(), "B");
  // The last argument drops triggers, which leaves C and A.
  EXPECT_EQ(physics.OverlapSphere(Vec3(0.0f), 1.2f, kAllLayers, false).size(), 2u);
}

struct ClosestCase {
  Vec3 point;
  Vec3 expected;
};

class ClosestPointTest : public PhysicsFixture, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestPointTest, BoxGivesItsNearestSurfacePointOrThePointInside) {
  // A 2 x 4 x 2 box at (10, 0, 0), turned 90 degrees about y and scaled by its parent.
  Node* parent = MakeNode("Parent", Vec3(10.0f, 0.0f, 0.0f));
  parent->SetLocalScale(Vec3(2.0f));
  // The parent's scale doubles the box but not this position, which is in world space.
  Node* node = MakeNode("Box", Vec3(10.0f, 0.0f, 0.0f), parent);
  node->SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
  BoxCollider* box = AddBox(node, Vec3(1.0f, 2.0f, 0.5f));  // scaled: 2 x 4 x 1, turned: 1 along x, 2 along z
  const Vec3 closest = box->ClosestPoint(GetParam().point);
  EXPECT_NEAR(glm::length(closest - GetParam().expected), 0.0f, 1e-4f);
}

// In the world the box spans x 9.5 to 10.5, y -2 to 2 and z -1 to 1, and the expected point is the
// given one clamped on each axis: (13, 9, -7) becomes (10.5, 2, -1). The last point is inside and
// comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Points, ClosestPointTest,
                         ::testing::Values(ClosestCase{Vec3(10.0f, 0.0f, 5.0f), Vec3(10.0f, 0.0f, 1.0f)},
                                           ClosestCase{Vec3(13.0f, 0.0f, 0.0f), Vec3(10.5f, 0.0f, 0.0f)},
                                           ClosestCase{Vec3(13.0f, 9.0f, -7.0f), Vec3(10.5f, 2.0f, -1.0f)},
                                           ClosestCase{Vec3(10.2f, 1.0f, 0.5f), Vec3(10.2f, 1.0f, 0.5f)}));

// The box test sees a body only while it is dynamic and in the world, and
// never one on or below the node it is told to leave out, nor one its
// filter does not count; the world holds dynamic bodies just as long.
TEST_F(QueriesTest, DynamicBodyInBoxSeesOnlyDynamicBodiesInTheWorld) {
  Node* crate = MakeNode("Crate", Vec3(0.0f, 5.0f, 0.0f));
  AddBox(crate, Vec3(1.0f));
  auto* body = crate->AddComponent<Rigidbody>();
  // Without gravity the crate stays inside the tested box however many steps run.
  body->useGravity = false;
  Node* post = MakeNode("Post", Vec3(8.0f, 0.0f, 0.0f));
  AddBox(post, Vec3(1.0f));
  post->AddComponent<Rigidbody>()->isKinematic = true;
  const Vec3 low(-1.0f, 4.0f, -1.0f);
  const Vec3 high(1.0f, 6.0f, 1.0f);
  // The post is kinematic, so the crate is the only body that can be dynamic; both questions must
  // then have the same answer.
  auto seen = [&](bool expected) {
    EXPECT_EQ(physics.DynamicBodyInBox(low, high), expected);
    EXPECT_EQ(physics.HasDynamicBodies(), expected);
  };
  Steps(1);
  seen(true);
  EXPECT_FALSE(physics.DynamicBodyInBox(low, high, crate));
  EXPECT_FALSE(physics.DynamicBodyInBox(low, high, nullptr, [](const Rigidbody&) { return false; }));
  EXPECT_TRUE(physics.DynamicBodyInBox(low, high, nullptr, [body](const Rigidbody& b) { return &b == body; }));
  // The shifted box surrounds the post at (8, 0, 0), which is kinematic and therefore not seen.
  EXPECT_FALSE(physics.DynamicBodyInBox(low + Vec3(8.0f, -5.0f, 0.0f), high + Vec3(8.0f, -5.0f, 0.0f)));

  body->isKinematic = true;
  Steps(1);
  seen(false);
  body->isKinematic = false;
  Steps(1);
  seen(true);
  body->SetEnabled(false);
  // Disabling must show at once, without a step; the other changes are followed by one before they
  // are checked.
  seen(false);
  body->SetEnabled(true);
  Steps(1);
  seen(true);
  world.Destroy(crate);
  Steps(1);
  seen(false);
}

TEST_F(QueriesTest, ClosestPointOfSphereAndCapsule) {
  Node* ball = MakeNode("Ball", Vec3(0.0f, 2.0f, 0.0f));
  SphereCollider* sphere = AddSphere(ball, 1.0f);
  EXPECT_NEAR(glm::length(sphere->ClosestPoint(Vec3(0.0f, 2.0f, 5.0f)) - Vec3(0.0f, 2.0f, 1.0f)), 0.0f, 1e-5f);
  Node* pill = MakeNode("Pill", Vec3(5.0f, 0.0f, 0.0f));
  auto* capsule = pill->AddComponent<CapsuleCollider>();
  capsule->radius = 0.5f;
  capsule->height = 3.0f;
  capsule->direction = 0;  // along x: cap centres at x = 4 and 6
  // The height of 3 includes both caps, so the centre line is 3 - 2 * 0.5 = 2 long and the tip
  // lies at 6 + 0.5.
  EXPECT_NEAR(glm::length(capsule->ClosestPoint(Vec3(9.0f, 0.0f, 0.0f)) - Vec3(6.5f, 0.0f, 0.0f)), 0.0f, 1e-5f);
  // Beside the straight part the nearest centre line point is (5.5, 0, 0), and the surface is 0.5
  // above it.
  EXPECT_NEAR(glm::length(capsule->ClosestPoint(Vec3(5.5f, 3.0f, 0.0f)) - Vec3(5.5f, 0.5f, 0.0f)), 0.0f, 1e-5f);
}

TEST_F(QueriesTest, StaticFacadeQueriesThePhysicsOfTheRunningWorld) {
  Node* wall = MakeNode("Wall", Vec3(0.0f, 0.0f, 5.0f));
  AddBox(wall, Vec3(1.0f));
  // The facade has no world argument, so the calls below mean nothing unless the fixture's world
  // is the current one.
  ASSERT_EQ(World::Current(), &world);
  EXPECT_EQ(Physics::Current(), &physics);
  const auto hit = Physics::Raycast(Vec3(0.0f), kForward);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node.Get(), wall);
  // The small sphere lies wholly inside the box without touching a face and still counts as an
  // overlap.
  EXPECT_EQ(Physics::OverlapSphere(Vec3(0.0f, 0.0f, 5.0f), 0.1f).size(), 1u);
}

}  // namespace
}  // namespace engine::testing_physics

/*
 * Checks how nodes nest in a World: placement through a parent, reparenting, path lookup,
 * component search and layers. Each test builds its own World and small tree, so no state passes
 * between tests. No test calls Tick, so each expected result must hold as soon as the call
 * returns.
 */
#include "engine/core/node.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Marker : Component {};

TEST(Node, ChildPlacementFollowsTheParent) {
  World world;
  Node* parent = world.CreateNode("parent");
  parent->SetPosition({1, 0, 0});
  parent->SetEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});
  Node* child = world.CreateNode("child", parent);
  child->SetLocalPosition({0, 0, 1});
  // Scale applies first, then the turn, then the offset: (0, 0, 1) doubles to (0, 0, 2), a yaw of
  // 90 swings it to (2, 0, 0), and the parent adds (1, 0, 0).
  ExpectNear(child->Position(), {3, 0, 0});
  ExpectNear(child->Forward(), kRight);
  child->SetPosition({1, 0, 4});
  // The inverse path: the offset (0, 0, 4) turns back to (-4, 0, 0) and halves.
  ExpectNear(child->LocalPosition(), {-2, 0, 0});
}

TEST(Node, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
  World world;
  Node* a = world.CreateNode("a");
  a->SetPosition({0, 5, 0});
  Node* b = world.CreateNode("b");
  b->SetPosition({1, 1, 1});
  b->SetParent(a);
  ExpectNear(b->Position(), {1, 1, 1});
  ExpectNear(b->LocalPosition(), {1, -4, 1});
  // False keeps the local numbers, so (1, -4, 1) becomes the world position.
  b->SetParent(nullptr, false);
  ExpectNear(b->Position(), {1, -4, 1});
  EXPECT_EQ(b->Parent(), nullptr);
}

TEST(Node, DetachingIsImmediateAndChildCountDrops) {
  World world;
  Node* parent = world.CreateNode("parent");
  Node* child = world.CreateNode("child", parent);
  EXPECT_EQ(parent->ChildCount(), 1);
  child->SetParent(nullptr);
  EXPECT_EQ(parent->ChildCount(), 0);
}

TEST(Node, FindsChildrenByPath) {
  World world;
  Node* panel = world.CreateNode("Fail");
  Node* btn = world.CreateNode("Btn", panel);
  Node* label = world.CreateNode("RETRY", btn);
  EXPECT_EQ(panel->Find("Btn/RETRY"), label);
  EXPECT_EQ(panel->Find("Btn"), btn);
  EXPECT_EQ(panel->Find("Btn/NOPE"), nullptr);
  // A world path starts with the root's own name; a node's path starts at its children.
  EXPECT_EQ(world.FindNode("Fail/Btn"), btn);
}

TEST(Node, ComponentLookupsGoDepthFirstParentBeforeChildren) {
  World world;
  Node* root = world.CreateNode("root");
  Node* first = world.CreateNode("first", root);
  Node* deep = world.CreateNode("deep", first);
  Node* second = world.CreateNode("second", root);
  auto* inDeep = deep->AddComponent<Marker>();
  auto* inSecond = second->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), inDeep);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{inDeep, inSecond}));
  first->SetActive(false);
  // Deep's own flag is untouched; its inactive parent hides it from the search.
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), inSecond);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), inDeep);
  // The upward search includes the starting node itself.
  EXPECT_EQ(deep->GetComponentInParent<Marker>(true), inDeep);
}

TEST(Node, LayerRecursivelySkipsInactiveNodes) {
  World world;
  Node* root = world.CreateNode("root");
  Node* on = world.CreateNode("on", root);
  Node* off = world.CreateNode("off", root);
  off->SetActive(false);
  root->SetLayerRecursively(11);
  EXPECT_EQ(root->Layer(), 11);
  EXPECT_EQ(on->Layer(), 11);
  EXPECT_EQ(off->Layer(), 0);
}

}  // namespace
}  // namespace engine

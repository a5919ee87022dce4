/*
 * Builds node trees from the Levels/Level1 fixture and checks fields, references, placement and
 * the moment Awake runs. The fixture class loads the template once per test, and each test then
 * instantiates it into its own World. Probe keeps copies of some fields as they stood in Awake,
 * which lets the tests tell a value set in time from one set too late. The expected numbers come
 * from the fixture JSON, so the two have to change together.
 */
#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/core/world.h"
#include "tests/engine/assets/test_components.h"

namespace engine::testing {
namespace {

class InstantiateTest : public ::testing::Test {
 protected:
  InstantiateTest() : library({FixtureRoot("main")}, TestRegistry()) {
    // LoadTemplate reports a failure by returning null, and a constructor cannot use ASSERT_TRUE,
    // so each test checks level before it dereferences it.
    level = library.LoadTemplate("Levels/Level1");
  }

  // An empty path stands for root itself. The result is null both when no node is at the path and
  // when the node has no Probe, so a test that dereferences it directly relies on the fixture
  // content.
  Probe* ProbeAt(Node* root, std::string_view path) {
    Node* node = path.empty() ? root : root->Find(path);
    return node ? node->GetComponent<Probe>() : nullptr;
  }

  World world;
  ContentLibrary library;
  TemplateRef level;
};

TEST_F(InstantiateTest, FieldsAreSetBeforeAwake) {
  ASSERT_TRUE(level);
  Node* root = Instantiate(world, *level);
  Probe* probe = ProbeAt(root, "");
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->awakeCalls, 1);
  // countAtAwake starts at -1, and count itself at 0. A 5 here therefore proves that the JSON
  // value was in place before Awake; -1 would mean that Awake never ran, and 0 that it ran too
  // early.
  EXPECT_EQ(probe->countAtAwake, 5);
  EXPECT_EQ(probe->targetAtAwake, root->Find("Camera"));
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_EQ(probe->label, "start");
  EXPECT_EQ(probe->offset, Vec3(1, 2, 3));
  EXPECT_EQ(probe->color, Vec4(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
  EXPECT_EQ(probe->kind, Pace::Slow);
  EXPECT_EQ(probe->list, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(probe->spawn, library.LoadTemplate("Props/Crate"));
}

TEST_F(InstantiateTest, NodeFieldsAndPlacementAreCopied) {
  ASSERT_TRUE(level);
  Node* root = Instantiate(world, *level);
  EXPECT_EQ(root->Name(), "Level1");
  EXPECT_EQ(root->LocalPosition(), Vec3(0, 0, 5));
  // Compared with a tolerance, as the angle is worked out from the node's rotation and may pick up
  // rounding errors.
  EXPECT_NEAR(root->LocalEulerAngles().y, 90.0f, 1e-3f);
  Node* camera = root->Find("Camera");
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->Tag(), "End");
  EXPECT_EQ(camera->Layer(), 12);
  EXPECT_EQ(camera->GetComponent<Marker>()->id, 1);
}

TEST_F(InstantiateTest, ReferencesPointIntoEachCopy) {
  ASSERT_TRUE(level);
  Node* first = Instantiate(world, *level);
  Node* second = Instantiate(world, *level);
  for (Node* root : {first, second}) {
    Probe* probe = ProbeAt(root, "");
    EXPECT_EQ(probe->target.Get(), root->Find("Camera"));
    EXPECT_EQ(probe->partner.Get(), ProbeAt(root, "Buddy"));
    EXPECT_EQ(ProbeAt(root, "Buddy")->target.Get(), root);  // "." is the file's root
  }
  // Guards the loop above against a shared target: the two copies must refer to two different
  // cameras.
  EXPECT_NE(ProbeAt(first, "")->target.Get(), ProbeAt(second, "")->target.Get());
}

TEST_F(InstantiateTest, NestedTemplateTakesOverridesAndOuterReferences) {
  ASSERT_TRUE(level);
  Node* root = Instantiate(world, *level);
  Node* crate = root->Find("Crate1");
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->LocalPosition(), Vec3(1, 0, 3));
  EXPECT_EQ(crate->GetComponent<Marker>()->id, 7);
  Probe* lid = ProbeAt(crate, "Lid");
  ASSERT_TRUE(lid);
  // The Lid belongs to the nested template, yet its overridden values have to be there before its
  // Awake, just like those of the level's own nodes.
  EXPECT_EQ(lid->countAtAwake, 9);
  // The nested file's own reference counts from the nested root; the
  // override's from the level's root.
  EXPECT_EQ(lid->target.Get(), crate);
  EXPECT_EQ(lid->partner.Get(), ProbeAt(root, "Buddy"));
  ASSERT_TRUE(crate->Find("Sticker"));
  EXPECT_EQ(crate->Find("Sticker")->GetComponent<Marker>()->id, 3);
}

TEST_F(InstantiateTest, InactiveNodesAwakeOnlyWhenActivated) {
  ASSERT_TRUE(level);
  Node* root = Instantiate(world, *level);
  Node* hidden = root->Find("Hidden");
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_EQ(ProbeAt(hidden, "")->awakeCalls, 0);
  EXPECT_EQ(ProbeAt(hidden, "Deep")->awakeCalls, 0);
  // Activating the parent wakes Deep as well, and both have run Awake by the time the call
  // returns. Their counts of 3 and 4 show that fields are set even on nodes that start inactive.
  hidden->SetActive(true);
  EXPECT_EQ(ProbeAt(hidden, "")->countAtAwake, 3);
  EXPECT_EQ(ProbeAt(hidden, "Deep")->countAtAwake, 4);
}

TEST_F(InstantiateTest, UnderParentKeepsTheLocalPlacement) {
  ASSERT_TRUE(level);
  Node* holder = world.CreateNode("Holder");
  holder->SetPosition(Vec3(10, 0, 0));
  Node* root = Instantiate(world, *level, holder);
  EXPECT_EQ(root->Parent(), holder);
  EXPECT_EQ(root->LocalPosition(), Vec3(0, 0, 5));
  // The holder is neither rotated nor scaled, so the positions simply add up: (10, 0, 0) plus the
  // local (0, 0, 5) gives (10, 0, 5).
  EXPECT_EQ(root->Position(), Vec3(10, 0, 5));
}

TEST_F(InstantiateTest, PlacedInstanceIsPlacedBeforeAwake) {
  ASSERT_TRUE(level);
  // The position given here replaces the (0, 0, 5) from the template. It has to be applied before
  // Awake, since Probe reads its world position there.
  Node* root = Instantiate(world, *level, nullptr, Vec3(2, 3, 4), IdentityQuat());
  EXPECT_EQ(root->Position(), Vec3(2, 3, 4));
  EXPECT_EQ(ProbeAt(root, "")->positionAtAwake, Vec3(2, 3, 4));
}

TEST_F(InstantiateTest, InsideAnOpenConstructionAwakeWaitsForItsEnd) {
  ASSERT_TRUE(level);
  // Instantiate is called while a construction is already open, so it must not wake the nodes on
  // its own return. The outer EndConstruction does that, and the count of 1 shows that Awake is
  // not run twice.
  world.BeginConstruction();
  Node* root = Instantiate(world, *level);
  EXPECT_EQ(ProbeAt(root, "")->awakeCalls, 0);
  world.EndConstruction(root);
  EXPECT_EQ(ProbeAt(root, "")->awakeCalls, 1);
}

}  // namespace
}  // namespace engine::testing

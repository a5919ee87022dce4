/*
 * Checks the small helpers of the game core: the timed routine, the line and plane geometry, the
 * walks up and down the node tree, string joining and list swapping. The routine is tested both
 * inside a world, which drives it frame by frame, and by hand through MoveNext. The other helpers
 * are called directly, with a world built just where nodes are needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/world.h"
#include "game/core/ienumerator_kit.h"
#include "game/core/list_kit.h"
#include "game/core/my_kit.h"
#include "game/core/string_kit.h"

namespace game {
namespace {

using engine::Vec3;

struct Owner : engine::Component {};

// Even a wait of 0 seconds does not call back inside StartRoutine: calls is still 0 right after
// it. Five frames are run so that a second call would show as well.
TEST(IEnumeratorKit, TimeRoutineRunsOnceOnALaterFrame) {
  engine::World world;
  auto* owner = world.CreateNode("owner")->AddComponent<Owner>();
  int calls = 0;
  owner->StartRoutine(IEnumeratorKit::CreateIEnumerator_Time(0.0f, [&calls] { ++calls; }));
  EXPECT_EQ(calls, 0);
  for (int i = 0; i < 5; ++i) world.Tick(1.0f / 60.0f);
  EXPECT_EQ(calls, 1);
}

// No world drives this routine, so no time passes: the caller is the one who must honour the wait.
// The first MoveNext hands out the 2 second wait, the second runs the callback and ends in state
// -1, and a third returns false without calling back again.
TEST(IEnumeratorKit, RoutineStatesAndNoRestart) {
  int calls = 0;
  auto routine = IEnumeratorKit::CreateIEnumerator_Time(2.0f, [&calls] { ++calls; });
  EXPECT_EQ(routine->state, 0);
  EXPECT_TRUE(routine->MoveNext());
  EXPECT_EQ(routine->state, 1);
  EXPECT_EQ(routine->Current().kind, engine::Wait::Kind::Seconds);
  EXPECT_FLOAT_EQ(routine->Current().seconds, 2.0f);
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(routine->state, -1);
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(calls, 1);
  EXPECT_THROW(routine->Reset(), std::logic_error);
}

TEST(IEnumeratorKit, CallbackDiesWithItsOwner) {
  engine::World world;
  auto* owner = world.CreateNode("enemy")->AddComponent<Owner>();
  int calls = 0;
  owner->StartRoutine(IEnumeratorKit::CreateIEnumerator_Time(0.5f, [&calls] { ++calls; }));
  world.Destroy(&owner->GetNode());
  // 60 frames of 1/60 s make one second, twice the routine's wait, so a routine that outlived its
  // owner would have called back by now.
  for (int i = 0; i < 60; ++i) world.Tick(1.0f / 60.0f);
  EXPECT_EQ(calls, 0);
}

struct LineCase {
  Vec3 pointOnPlane;
  bool isLimit;
  Vec3 expected;
};

TEST(MyKit, LineMeetsPlane) {
  const Vec3 start{0, 1, 0};
  const Vec3 end{0, -1, 0};
  // The line runs from y=1 down to y=-1. A plane at y=5 lies beyond the start: without the limit
  // the line is extended to y=5, with it the result is held at the start. A plane at y=-3 lies
  // beyond the end and is held there.
  const LineCase cases[] = {
      {{0, 0, 0}, false, {0, 0, 0}},
      {{0, 0, 0}, true, {0, 0, 0}},
      {{0, 5, 0}, false, {0, 5, 0}},
      {{0, 5, 0}, true, start},
      {{0, -3, 0}, true, end},
  };
  for (const LineCase& c : cases) {
    const Vec3 point = MyKit::CalculateLineIntersectPanelPoint(start, end, {0, 1, 0}, c.pointOnPlane, c.isLimit);
    EXPECT_NEAR(point.y, c.expected.y, 1e-5f) << "plane at y=" << c.pointOnPlane.y << " limit " << c.isLimit;
  }
}

TEST(MyKit, LineParallelToThePlane) {
  // den = 0 with a positive numerator: t is +infinity.
  const Vec3 start{1, 0, 0};
  // Start and end differ in x alone, so the infinite t shows up in x. With the limit the sign of
  // the infinity picks the end point: a plane above the line gives start, one below it gives end.
  const Vec3 end{0, 0, 0};
  const Vec3 unlimited = MyKit::CalculateLineIntersectPanelPoint(start, end, {0, 1, 0}, {0, 1, 0}, false);
  EXPECT_TRUE(std::isinf(unlimited.x));
  const Vec3 limited = MyKit::CalculateLineIntersectPanelPoint(start, end, {0, 1, 0}, {0, 1, 0}, true);
  EXPECT_EQ(limited, start);
  const Vec3 negative = MyKit::CalculateLineIntersectPanelPoint(start, end, {0, 1, 0}, {0, -1, 0}, true);
  EXPECT_EQ(negative, end);
}

// The search begins at the node itself and climbs: the rig's own node finds its rig, and the hand
// finds it through arm and hips. It does not look downwards, so the enemy above the rig gets null.
TEST(MyKit, GetputFindsTheNearestRiggedAncestor) {
  engine::World world;
  engine::Node* enemy = world.CreateNode("enemy");
  engine::Node* rigNode = world.CreateNode("rig", enemy);
  auto* rig = rigNode->AddComponent<engine::RagdollRig>();
  engine::Node* hips = world.CreateNode("hips", rigNode);
  engine::Node* hand = world.CreateNode("hand", world.CreateNode("arm", hips));
  EXPECT_EQ(MyKit::getput(rigNode), rig);
  EXPECT_EQ(MyKit::getput(hand), rig);
  EXPECT_EQ(MyKit::getput(enemy), nullptr);
}

// ActiveSelf is read on the way down because an inactive root makes ActiveInHierarchy false for
// the whole tree, even if the children's own flags were left alone. On the way up one
// ActiveInHierarchy is enough, since it needs all three flags.
TEST(MyKit, SetAllChildrenActiveReachesEveryNode) {
  engine::World world;
  engine::Node* root = world.CreateNode("root");
  engine::Node* child = world.CreateNode("child", root);
  engine::Node* grandchild = world.CreateNode("grandchild", child);
  MyKit::SetAllChildrenActive(root, false);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_FALSE(child->ActiveSelf());
  EXPECT_FALSE(grandchild->ActiveSelf());
  MyKit::SetAllChildrenActive(root, true);
  EXPECT_TRUE(grandchild->ActiveInHierarchy());
}

TEST(StringKit, JoinsInOrder) {
  EXPECT_EQ(StringKit::SpliceStr({"Levels/Level", "12"}), "Levels/Level12");
  EXPECT_EQ(StringKit::SpliceStr({}), "");
}

// Both indices are checked before either element is written. In swap(0, 3) index 0 is valid, yet
// the list must still read 3, 2, 1 after the throw. Swapping an element with itself changes
// nothing.
TEST(ListKit, SwapsAndRefusesBadIndicesBeforeStoring) {
  std::vector<int> list{1, 2, 3};
  ListKit::swap(list, 0, 2);
  EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
  ListKit::swap(list, 2, 2);
  EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
  EXPECT_THROW(ListKit::swap(list, 0, 3), std::out_of_range);
  EXPECT_THROW(ListKit::swap(list, -1, 0), std::out_of_range);
  EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
}

}  // namespace
}  // namespace game

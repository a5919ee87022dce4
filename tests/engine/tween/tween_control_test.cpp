// Stopping, pausing and dropping tweens, callbacks that change the tween
// list, and blendable moves.
#include "tween_fixture.h"

namespace engine {
namespace {

// Two nodes, each with a 0.5 s linear move that counts its completions.
class TwoMovesTest : public TweenTest {
 protected:
  // Both moves last 30 frames, and the move of `node` is made first, an order that the tests with
  // callbacks rely on. The counters below are already zero when this body runs.
  TwoMovesTest() : other(world.CreateNode("other")) {
    tweens.LocalMove(*node, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).OnComplete([this] { ++nodeDone; });
    tweens.LocalMove(*other, {0.0f, 1.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).OnComplete([this] { ++otherDone; });
  }

  Node* other;
  int nodeDone = 0;
  int otherDone = 0;
};

TEST_F(TwoMovesTest, KillTweensOfStopsOnlyThatNodeWithoutCompleting) {
  Tick(15);
  // The return value is the number of tweens stopped; the move of `other` is not among them.
  EXPECT_EQ(tweens.KillTweensOf(node), 1);
  // That makes 45 frames in all, enough for the move of `other` to end at frame 30 and for a
  // surviving move of `node` to show itself.
  Tick(30);
  EXPECT_NEAR(node->LocalPosition().x, 0.5f, 1e-4f);
  EXPECT_EQ(nodeDone, 0);
  EXPECT_EQ(otherDone, 1);
  EXPECT_FALSE(tweens.IsTweening(node));
}

TEST_F(TwoMovesTest, KillTweensOfCanCompleteThem) {
  Tick(15);
  // With true, the tween is put at its end value and OnComplete runs inside this call, without
  // waiting for a tick.
  tweens.KillTweensOf(node, true);
  EXPECT_EQ(node->LocalPosition().x, 1.0f);
  EXPECT_EQ(nodeDone, 1);
  // Runs past the normal end at frame 30, where a tween still in the list would complete a second
  // time.
  Tick(30);
  EXPECT_EQ(nodeDone, 1);
}

TEST_F(TwoMovesTest, KillAllStopsEveryTweenWhereItStands) {
  Tick(15);
  tweens.KillAll();
  Tick(30);
  EXPECT_NEAR(node->LocalPosition().x, 0.5f, 1e-4f);
  EXPECT_NEAR(other->LocalPosition().y, 0.5f, 1e-4f);
  EXPECT_EQ(nodeDone + otherDone, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TwoMovesTest, KillAllCanCompleteEveryTween) {
  // Only 1/30 of the way in, so the end values below can come only from the completing kill.
  Tick(1);
  tweens.KillAll(true);
  EXPECT_EQ(node->LocalPosition(), Vec3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(other->LocalPosition(), Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(nodeDone + otherDone, 2);
}

TEST_F(TwoMovesTest, PausedTweensHoldStillAndResumeWhereTheyStopped) {
  Tick(15);
  EXPECT_EQ(tweens.PauseTweensOf(node), 1);
  // The pause holds `node` alone; the move of `other` passes its last frame meanwhile.
  Tick(30);
  EXPECT_NEAR(node->LocalPosition().x, 0.5f, 1e-4f);
  EXPECT_EQ(otherDone, 1);
  tweens.PlayTweensOf(node);
  // 15 of 30 frames were done before the pause and the paused ones do not count, so 14 more leave
  // the move one frame short.
  Tick(14);
  EXPECT_EQ(nodeDone, 0);
  Tick(1);
  EXPECT_EQ(nodeDone, 1);
}

TEST_F(TwoMovesTest, DestroyedNodeDropsItsTweenSilently) {
  Tick(10);
  world.Destroy(node);
  // Well past the end of both moves. The checks that follow read the counters and the tween count,
  // not the destroyed node.
  Tick(60);
  EXPECT_EQ(nodeDone, 0);
  EXPECT_EQ(otherDone, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TwoMovesTest, KillingOtherTweensInsideOnCompleteStopsThemThatFrame) {
  // Frame 15: the move of `other` has already advanced, the move of `late`
  // (made after the killer) has not.
  Node* late = world.CreateNode("late");
  // An Int from 0 to 0 with no setter serves as a plain timer, here of 15 frames. Tweens advance
  // in the order they were made: node, other, this timer, late.
  tweens.Int(0, 0, 0.25f, nullptr).OnComplete([&] {
    tweens.KillTweensOf(other);
    tweens.KillTweensOf(late);
  });
  int lateDone = 0;
  tweens.LocalMove(*late, {0.0f, 0.0f, 1.0f}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++lateDone; });
  Tick(60);
  // The timer leaves this move alone, so it ends at frame 30 as usual.
  EXPECT_EQ(nodeDone, 1);
  EXPECT_EQ(otherDone + lateDone, 0);
  EXPECT_NEAR(other->LocalPosition().y, 15.0f / 30.0f, 1e-4f);
  EXPECT_NEAR(late->LocalPosition().z, 14.0f / 30.0f, 1e-4f);
}

TEST_F(TweenTest, KillAllInsideACallbackStopsTheRestOfThatFrame) {
  int laterUpdates = 0;
  int laterCompletions = 0;
  // Made first and lasting 6 frames, so in frame 6 it empties the list before the second tween has
  // its turn. The second tween has then updated in frames 1 to 5 only.
  tweens.Int(0, 0, 0.1f, nullptr).OnComplete([this] { tweens.KillAll(); });
  tweens.Int(0, 0, 1.0f, nullptr).OnUpdate([&] { ++laterUpdates; }).OnComplete([&] { ++laterCompletions; });
  Tick(120);
  EXPECT_EQ(laterUpdates, 5);
  EXPECT_EQ(laterCompletions, 0);
}

TEST_F(TweenTest, TweenCanKillItselfInsideItsOwnCallbacks) {
  int completions = 0;
  int kills = 0;
  // Declared before the tween is made so that OnUpdate can capture it by reference; the assignment
  // is done long before the first tick calls it.
  Tween tween;
  tween = tweens.Int(0, 0, 1.0f, nullptr)
              .OnUpdate([&] { tween.Kill(); })
              .OnComplete([&] { ++completions; })
              .OnKill([&] { ++kills; });
  // Passes the natural end at frame 60, so a tween that outlived its own kill would also count a
  // completion.
  Tick(90);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, HandleOfAnEndedTweenDoesNothing) {
  int completions = 0;
  // With a duration of zero the tween ends in the first tick, which leaves the handle pointing at
  // nothing live.
  Tween tween = tweens.Int(0, 0, 0.0f, nullptr).OnComplete([&] { ++completions; });
  Tick(1);
  EXPECT_FALSE(tween.IsActive());
  // None of these calls may reach a tween. If the new callback were taken up and run, the count
  // would rise by 10.
  tween.SetLoops(kLoopForever).OnComplete([&] { completions += 10; }).Play();
  tween.Kill(true);
  Tick(5);
  EXPECT_EQ(completions, 1);
  // A handle that was never given a tween answers the same way as one whose tween has ended.
  EXPECT_FALSE(Tween().IsPlaying());
}

TEST_F(TweenTest, PauseAndPlayOfOneHandle) {
  float value = 0.0f;
  Tween tween = tweens.Value(0.0f, 1.0f, 0.1f, [&](float v) { value = v; }).SetEase(Ease::Linear);
  // Half of the 6 frames, so the value should hold at 0.5 through the pause.
  Tick(3);
  tween.Pause();
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  Tick(20);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  tween.Play();
  Tick(3);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, CustomTargetKeysAndLiveness) {
  // A value tween keyed by a component, as a UI fill amount would be.
  struct Fill : Component {
    float amount = 0.0f;
  };
  Fill* fill = node->AddComponent<Fill>();
  // The getter and setter use the raw component pointer, so the tween is keyed by that component
  // and must be dropped with it before either function is called again.
  tweens.To([fill] { return fill->amount; }, [fill](float v) { fill->amount = v; }, 1.0f, 1.0f).SetTarget(*fill);
  Tick(10);
  EXPECT_TRUE(tweens.IsTweening(fill));
  world.Destroy(fill);
  Tick(2);
  EXPECT_FALSE(tweens.IsTweening(fill));

  Vec4 color(1.0f, 1.0f, 1.0f, 1.0f);
  int key = 0;
  // Any address can be the key: the tween is found again by &key, not by what it animates.
  tweens.To([&] { return color; }, [&](const Vec4& c) { color = c; }, Vec4(0.0f), 0.5f).SetTarget(&key);
  Tick(5);
  tweens.KillTweensOf(&key);
  const Vec4 stopped = color;
  Tick(60);
  EXPECT_EQ(color, stopped);
  // Proves that the tween had begun to change the colour before it was stopped.
  EXPECT_LT(color.a, 1.0f);
}

TEST_F(TweenTest, BlendableMovesAddUpWithEachOtherAndOutsideChanges) {
  node->SetLocalPosition({1.0f, 1.0f, 1.0f});
  tweens.BlendableLocalMoveBy(*node, {2.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::InOutQuad);
  tweens.BlendableLocalMoveBy(*node, {0.0f, 3.0f, -1.0f}, 1.0f);
  Tick(20);
  // An outside change at frame 20, while both moves run. A tween writing absolute positions would
  // overwrite it in the next frame.
  node->SetLocalPosition(node->LocalPosition() + Vec3(0.0f, 0.0f, 10.0f));
  Tick(40);
  // Start, moves and outside change add up on each axis: 1 + 2 = 3, 1 + 3 = 4 and 1 - 1 + 10 = 10.
  ExpectNear(node->LocalPosition(), {3.0f, 4.0f, 10.0f});
}

TEST_F(TweenTest, BlendableYoyoMovesThereAndBackForEver) {
  // The moving box: up 2 over 1.5 s, linear, there and back without end.
  node->SetLocalPosition({0.0f, 1.0f, 0.0f});
  tweens.BlendableLocalMoveBy(*node, {0.0f, 2.0f, 0.0f}, 1.5f)
      .SetEase(Ease::Linear)
      .SetLoops(kLoopForever, LoopType::Yoyo);
  // A pass takes 90 frames, so this is half way up: 1 + 2 / 2 = 2.
  Tick(45);
  EXPECT_NEAR(node->LocalPosition().y, 2.0f, 1e-3f);
  Tick(45);
  EXPECT_NEAR(node->LocalPosition().y, 3.0f, 1e-3f);
  Tick(90);
  EXPECT_NEAR(node->LocalPosition().y, 1.0f, 1e-3f);
  // Twenty round trips of 180 frames and half a pass. Rounding errors from the added steps must
  // not pile up beyond the tolerance.
  Tick(180 * 20 + 45);
  EXPECT_NEAR(node->LocalPosition().y, 2.0f, 1e-3f);
}

TEST_F(TweenTest, TweensOfOneNodeStopTogether) {
  tweens.LocalMoveY(*node, -1.0f, 0.3f);
  tweens.Scale(*node, Vec3(2.0f), 0.3f);
  tweens.LocalRotate(*node, {0.0f, 0.0f, 90.0f}, 0.3f);
  // Stopped before the first tick, so none of the three has written to the node and it keeps its
  // initial position and scale.
  EXPECT_EQ(tweens.KillTweensOf(node), 3);
  Tick(30);
  EXPECT_EQ(node->LocalPosition(), Vec3(0.0f));
  EXPECT_EQ(node->LocalScale(), Vec3(1.0f));
}

TEST_F(TweenTest, LocalMoveYLeavesTheOtherAxesFree) {
  node->SetLocalPosition({1.0f, 2.0f, 3.0f});
  tweens.LocalMoveY(*node, 0.0f, 0.3f).SetEase(Ease::Linear);
  Tick(9);
  // Half way through, x and z are changed from outside. y is written back as it stands, to leave
  // the tween's own progress alone.
  node->SetLocalPosition({5.0f, node->LocalPosition().y, 6.0f});
  Tick(9);
  EXPECT_EQ(node->LocalPosition(), Vec3(5.0f, 0.0f, 6.0f));
}

TEST(TweenSystemLookup, TweensAddsTheSystemOnceOnFirstUse) {
  World world;
  EXPECT_EQ(world.GetSystem<TweenSystem>(), nullptr);
  TweenSystem& first = Tweens(world);
  // Addresses are compared, since a second call must return the same system and not an equal new
  // one.
  EXPECT_EQ(&Tweens(world), &first);
  EXPECT_EQ(world.GetSystem<TweenSystem>(), &first);
}

}  // namespace
}  // namespace engine

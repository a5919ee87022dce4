// When a tween changes its value: the frame it lands, delays, start values,
// time scale and callbacks.
#include <vector>

#include "engine/core/log.h"
#include "tween_fixture.h"

namespace engine {
namespace {

TEST_F(TweenTest, MoveLandsExactlyOnTargetAndCompletesOnceInItsLastFrame) {
  // These decimals have no exact binary form, so start plus difference may miss the target by a
  // rounding error. The exact comparisons below need the target itself to be written at the end.
  const Vec3 target(1.1f, -2.3f, 0.7f);
  node->SetPosition({0.3f, 0.1f, -0.9f});
  int completions = 0;
  long completedFrame = 0;
  tweens.Move(*node, target, 0.3f).OnComplete([&] {
    ++completions;
    completedFrame = world.GetTime().frameCount;
  });

  // One frame short of the end.
  Tick(17);
  EXPECT_EQ(completions, 0);
  EXPECT_NE(node->Position(), target);
  Tick(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completedFrame, 18);  // 18 frames of 1/60 s make 0.3 s
  EXPECT_EQ(node->Position(), target);
  Tick(30);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(node->Position(), target);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  tweens.LocalMove(*node, {4.0f, 0.0f, 0.0f}, 0.3f);
  Tick(9);  // half way in time, three quarters of the way there
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, and 0.75 of 4 is 3.
  EXPECT_NEAR(node->LocalPosition().x, 3.0f, 1e-4f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenFirstAdvances) {
  Tween tween = tweens.LocalMove(*node, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  node->SetLocalPosition({2.0f, 0.0f, 0.0f});
  Tick(15);
  node->SetLocalPosition({6.0f, 0.0f, 0.0f});  // still inside the delay
  // The first 15 frames finish the delay of 30, the other 30 are half of the move: 6 + (10 - 6) /
  // 2 = 8.
  Tick(15 + 30);
  EXPECT_NEAR(node->LocalPosition().x, 8.0f, 1e-4f);  // half way from 6, not from 0 or 2
}

TEST_F(TweenTest, DelayHoldsTheValueAndOnUpdateUntilItEnds) {
  // The tween only gives values from 0 to 1, so -1 shows that the setter has not run.
  float value = -1.0f;
  std::vector<long> updateFrames;
  tweens.Value(0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
      .SetEase(Ease::Linear)
      .SetDelay(0.5f)
      .OnUpdate([&] { updateFrames.push_back(world.GetTime().frameCount); });
  Tick(29);
  EXPECT_EQ(value, -1.0f);
  EXPECT_TRUE(updateFrames.empty());
  Tick(1);  // 0.5 s: the delay is over, the value is at its start
  EXPECT_NEAR(value, 0.0f, 1e-4f);
  Tick(1);
  EXPECT_NEAR(value, 1.0f / 30.0f, 1e-4f);
  Tick(29);
  EXPECT_EQ(value, 1.0f);
  ASSERT_FALSE(updateFrames.empty());
  // The frame that ends the delay already counts as an update, although the value is still at its
  // start.
  EXPECT_EQ(updateFrames.front(), 30);
  EXPECT_EQ(updateFrames.back(), 60);
}

TEST_F(TweenTest, OnUpdateRunsEveryFrameAndBeforeOnComplete) {
  std::vector<std::string> calls;
  float value = 0.0f;
  tweens.Value(0.0f, 2.0f, 0.1f, [&](float v) { value = v; })
      .OnUpdate([&] { calls.push_back("update " + std::to_string(value)); })
      .OnComplete([&] { calls.push_back("complete " + std::to_string(value)); });
  Tick(10);
  // Six updates for 0.1 s and one completion; the four ticks left over add nothing.
  ASSERT_EQ(calls.size(), 7u);
  // Both entries of the last frame show 2, so the setter has run before OnUpdate, and OnUpdate
  // before OnComplete.
  EXPECT_EQ(calls[5], "update " + std::to_string(2.0f));
  EXPECT_EQ(calls[6], "complete " + std::to_string(2.0f));
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstAdvance) {
  int completions = 0;
  tweens.LocalMove(*node, {0.0f, 5.0f, 0.0f}, 0.0f).OnComplete([&] { ++completions; });
  // Making the tween does not complete it, even with no duration; that waits for the first tick.
  EXPECT_EQ(completions, 0);
  Tick(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(node->LocalPosition().y, 5.0f);
}

TEST_F(TweenTest, IntFromZeroToZeroIsADelayThatCompletesAfterItsDuration) {
  int completedFrame = 0;
  int updates = 0;
  tweens.Int(0, 0, 0.1f, [](int v) { EXPECT_EQ(v, 0); })
      .OnUpdate([&] { ++updates; })
      .OnComplete([&] { completedFrame = static_cast<int>(world.GetTime().frameCount); });
  Tick(10);
  EXPECT_EQ(completedFrame, 6);
  EXPECT_EQ(updates, 6);
}

TEST_F(TweenTest, IntRoundsToTheNearestWholeNumber) {
  std::vector<int> seen;
  tweens.Int(0, 3, 0.1f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Tick(6);
  // Halves go up: 0.5 gives 1 and 2.5 gives 3, where rounding halves to even would give 0 and 2.
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 2, 3, 3}));  // 0.5, 1, 1.5, 2, 2.5, 3
}

TEST_F(TweenTest, DelayedIntTimerUpdatesFromItsDelayUntilItEnds) {
  // A 0.5 s delay then 5 s: updates every frame from 0.5 s to 5.5 s.
  long firstUpdate = 0;
  long lastUpdate = 0;
  long completed = 0;
  tweens.Int(0, 0, 5.0f, nullptr)
      .SetDelay(0.5f)
      .OnUpdate([&] {
        // Zero stands for "not seen yet", which works because the frame count is already 1 during
        // the first tick.
        if (firstUpdate == 0) firstUpdate = world.GetTime().frameCount;
        lastUpdate = world.GetTime().frameCount;
      })
      .OnComplete([&] { completed = world.GetTime().frameCount; });
  // The end falls at frame 30 + 300 = 330; the 70 frames after it would reveal an update that came
  // too late.
  Tick(400);
  EXPECT_EQ(firstUpdate, 30);
  EXPECT_EQ(lastUpdate, 330);
  EXPECT_EQ(completed, 330);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
  Node* other = world.CreateNode("other");
  tweens.LocalMove(*node, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
  tweens.LocalMove(*other, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).SetUnscaled();
  Tick(15);
  world.GetTime().timeScale = 0.0f;
  // The scaled move stays at 15 of its 30 frames. The unscaled one needs only 15 of these 60 to
  // finish.
  Tick(60);
  EXPECT_NEAR(node->LocalPosition().x, 0.5f, 1e-4f);
  EXPECT_EQ(other->LocalPosition().x, 1.0f);
  world.GetTime().timeScale = 1.0f;
  // With the scale back at 1, the frozen move needs just its remaining 15 frames.
  Tick(15);
  EXPECT_EQ(node->LocalPosition().x, 1.0f);
}

TEST_F(TweenTest, HalfTimeScaleTakesTwiceAsManyFrames) {
  int completedFrame = 0;
  world.GetTime().timeScale = 0.5f;
  tweens.Int(0, 0, 0.1f, nullptr).OnComplete([&] { completedFrame = static_cast<int>(world.GetTime().frameCount); });
  Tick(20);
  // Each frame advances the tween by 1/120 s, so 0.1 s takes 12 frames.
  EXPECT_EQ(completedFrame, 12);
}

// A component that starts a tween from its Update, as game code does.
class StartsTweenInUpdate : public Component {
 public:
  explicit StartsTweenInUpdate(float* value) : value_(value) {}
  void Update() override {
    // Update runs in each frame, and without this guard every call would start another tween on
    // the same value.
    if (started_) return;
    started_ = true;
    Tweens(GetWorld()).Value(0.0f, 1.0f, 0.1f, [this](float v) { *value_ = v; }).SetEase(Ease::Linear);
  }

 private:
  // Not owned. The tween writes through it, so the target must outlive both the component and the
  // tween.
  float* value_;
  bool started_ = false;
};

TEST_F(TweenTest, TweenMadeInUpdateAdvancesInThatFrame) {
  float value = -1.0f;
  node->AddComponent<StartsTweenInUpdate>(&value);
  Tick(1);
  // One of 6 frames is already done, which requires component updates to run before the tweens
  // advance within a frame.
  EXPECT_NEAR(value, 1.0f / 6.0f, 1e-4f);
}

TEST_F(TweenTest, TweenMadeInACallbackFirstAdvancesInTheNextFrame) {
  float value = -1.0f;
  tweens.Int(0, 0, 0.0f, nullptr).OnComplete([&] {
    // Added while the tween list is being advanced. The new tween must wait a frame, so the value
    // is still -1 after the first tick. The inner lambda refers to the local `value` itself and
    // stays valid once the outer callback is gone.
    tweens.Value(0.0f, 1.0f, 0.1f, [&](float v) { value = v; }).SetEase(Ease::Linear);
  });
  Tick(1);
  EXPECT_EQ(value, -1.0f);
  Tick(1);
  EXPECT_NEAR(value, 1.0f / 6.0f, 1e-4f);
}

TEST_F(TweenTest, TweensAdvanceInTheOrderTheyWereMade) {
  std::string order;
  // `name` is captured by value because the loop variable is gone by the time the callback runs.
  for (char name : std::string("abc")) tweens.Int(0, 0, 1.0f, nullptr).OnUpdate([&order, name] { order += name; });
  Tick(2);
  EXPECT_EQ(order, "abcabc");
}

TEST_F(TweenTest, DurationAndElapsedReportThePass) {
  Tween tween = tweens.Int(0, 0, 0.5f, nullptr).SetDelay(0.2f);
  EXPECT_FLOAT_EQ(tween.Duration(), 0.5f);
  Tick(12 + 15);
  // 12 frames of delay and 15 of the pass: the delay is left out, and 15 / 60 = 0.25.
  EXPECT_NEAR(tween.Elapsed(), 0.25f, 1e-4f);
}

TEST_F(TweenTest, BadSettingsAreReportedAndReplacedBySafeOnes) {
  // Must exist before the tween is made, since the bad duration is reported as early as that.
  LogCapture log;
  int completedFrame = 0;
  tweens.Int(0, 0, -1.0f, nullptr)
      .SetDelay(-2.0f)
      .SetLoops(0)
      .OnComplete([&] { completedFrame = static_cast<int>(world.GetTime().frameCount); });
  EXPECT_TRUE(log.Contains("Int: duration -1"));
  EXPECT_TRUE(log.Contains("Int: delay -2"));
  EXPECT_TRUE(log.Contains("Int: loop count 0"));
  Tick(3);
  // With the negative duration and delay taken as zero and the loop count of 0 as a single pass,
  // the tween ends in the first frame.
  EXPECT_EQ(completedFrame, 1);

  // Forgets the earlier messages so that the next checks cannot match one of them.
  log.Clear();
  // Without a getter there is no start value to read, so the handle that comes back is not active.
  EXPECT_FALSE(tweens.To(std::function<float()>(), [](float) {}, 1.0f, 1.0f).IsActive());
  EXPECT_TRUE(log.Contains("getter is empty"));
  tweens.Move(*node, Vec3(1.0f), 1.0f).SetLookAhead(0.0f);
  EXPECT_TRUE(log.Contains("Move of node 'node': SetLookAhead works only on path tweens"));
}

}  // namespace
}  // namespace engine

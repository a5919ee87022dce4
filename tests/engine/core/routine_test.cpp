/*
 * Checks when routines fire, counted in frames of a World ticked at a fixed 1/60 s. Tests hand a
 * OneShot to a component through StartRoutine, advance the world with Run, then compare the
 * recorded frame number with the expected one. A record of 0 means not fired, which works because
 * the first tick is frame 1. The later tests cover what ends, drops or holds up a wait.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Waits `seconds` once, then calls `action`.
class OneShot : public Routine {
 public:
  OneShot(Wait wait, std::function<void()> action) : wait_(wait), action_(std::move(action)) {}
  bool MoveNext() override {
    // The first call only reports that there is a wait to read from Current; the action belongs to
    // the second call.
    if (state_ == 0) {
      state_ = 1;
      return true;
    }
    if (state_ == 1) {
      // Marked finished before the action runs, so a further call returns false and cannot run it
      // twice.
      state_ = -1;
      action_();
    }
    return false;
  }
  Wait Current() const override { return wait_; }

 private:
  int state_ = 0;
  Wait wait_;
  std::function<void()> action_;
};

struct Owner : Component {};

class RoutineTest : public ::testing::Test {
 protected:
  // Starts a wait of `seconds` on `owner`; returns the frame it fired in
  // through `firedFrame` (0 while it has not).
  void StartWait(Component& owner, float seconds, long& firedFrame) {
    // The lambda keeps a reference to firedFrame, so the caller's variable must live until the
    // routine has fired or been dropped.
    owner.StartRoutine(std::make_unique<OneShot>(Wait::ForSeconds(seconds),
                                                 [this, &firedFrame] { firedFrame = world.GetTime().frameCount; }));
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(kFrame);
  }
  // Must stay declared before owner, whose initialiser already uses it.
  World world;
  Owner* owner = world.CreateNode("owner")->AddComponent<Owner>();
};

TEST_F(RoutineTest, ZeroWaitFiresOnALaterFrameNeverInsideTheStart) {
  long fired = 0;
  StartWait(*owner, 0.0f, fired);
  EXPECT_EQ(fired, 0);
  Run(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(RoutineTest, WaitEndsInTheFrameWhoseElapsedTimeReachesIt) {
  long fired = 0;
  StartWait(*owner, 3.0f, fired);
  // 179 frames make about 2.98 s, just short of the wait; the 180th reaches 3 s.
  Run(179);
  EXPECT_EQ(fired, 0);
  Run(1);
  EXPECT_EQ(fired, 180);
}

TEST_F(RoutineTest, TwoEqualWaitsStartedTogetherFireInTheSameFrameInStartOrder) {
  std::vector<int> order;
  long frameA = 0;
  long frameB = 0;
  owner->StartRoutine(std::make_unique<OneShot>(Wait::ForSeconds(0.5f), [&] {
    order.push_back(1);
    frameA = world.GetTime().frameCount;
  }));
  owner->StartRoutine(std::make_unique<OneShot>(Wait::ForSeconds(0.5f), [&] {
    order.push_back(2);
    frameB = world.GetTime().frameCount;
  }));
  // Half a second is 30 frames, so 40 leave room to spare.
  Run(40);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(frameA, frameB);
}

TEST_F(RoutineTest, DroppedWhenTheOwnerIsDestroyedOrDeactivated) {
  long destroyedFired = 0;
  long deactivatedFired = 0;
  auto* other = world.CreateNode("other")->AddComponent<Owner>();
  StartWait(*owner, 0.1f, destroyedFired);
  StartWait(*other, 0.1f, deactivatedFired);
  world.Destroy(&owner->GetNode());
  other->GetNode().SetActive(false);
  Run(30);
  // Reactivating must not revive the wait: deactivation drops a routine and does not pause it.
  other->GetNode().SetActive(true);
  Run(30);
  EXPECT_EQ(destroyedFired, 0);
  EXPECT_EQ(deactivatedFired, 0);
}

// A one-shot that is needed only while `needed` holds.
class Conditional : public OneShot {
 public:
  Conditional(Wait wait, std::function<void()> action, const bool& needed)
      : OneShot(wait, std::move(action)), needed_(needed) {}
  bool StillNeeded() const override { return needed_; }

 private:
  // A reference, so the test can change the answer after the routine has been handed over.
  const bool& needed_;
};

TEST_F(RoutineTest, ARoutineNoLongerNeededIsDroppedAtItsNextChanceWithoutRunning) {
  bool needed = true;
  long fired = 0;
  owner->StartRoutine(std::make_unique<Conditional>(
      Wait::ForSeconds(1000.0f), [&] { fired = world.GetTime().frameCount; }, needed));
  // The wait of 1000 s cannot end within these few frames, so only StillNeeded can remove the
  // routine.
  Run(2);
  EXPECT_EQ(world.Routines().Count(), 1u);
  needed = false;
  Run(1);
  EXPECT_EQ(world.Routines().Count(), 0u);
  EXPECT_EQ(fired, 0);
}

TEST_F(RoutineTest, KeepsRunningWhenOnlyTheComponentIsDisabled) {
  long fired = 0;
  StartWait(*owner, 0.1f, fired);
  owner->SetEnabled(false);
  Run(10);
  EXPECT_GT(fired, 0);
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZero) {
  long fired = 0;
  StartWait(*owner, 0.1f, fired);
  world.GetTime().timeScale = 0.0f;
  Run(60);
  EXPECT_EQ(fired, 0);
  world.GetTime().timeScale = 1.0f;
  // Seven frames give about 0.117 s, one frame more than the 0.1 s wait needs.
  Run(7);
  EXPECT_GT(fired, 0);
}

TEST_F(RoutineTest, EndOfFrameAndFixedUpdateWaits) {
  long endOfFrame = 0;
  long fixed = 0;
  owner->StartRoutine(std::make_unique<OneShot>(Wait::ForEndOfFrame(), [&] { endOfFrame = world.GetTime().frameCount; }));
  owner->StartRoutine(std::make_unique<OneShot>(Wait::ForFixedUpdate(), [&] { fixed = world.GetTime().frameCount; }));
  Run(1);
  EXPECT_EQ(endOfFrame, 1);
  // Two frames make about 0.033 s, enough for one fixed step.
  Run(1);  // the first frame of 1/60 s holds no 0.02 s step yet
  EXPECT_EQ(fixed, 2);
}

}  // namespace
}  // namespace engine

/*
 * Drives an Animator through a World in fixed frames and checks states, fades, triggers, layer
 * weights, time scaling, warnings and clip events. Each test starts with a fresh world holding one
 * node, with the animator and an EventLog that records which events arrived and in which frame.
 * Calls such as Play and CrossFade show in the state reads at once, while triggers, exit times and
 * events take effect only when the world ticks. The expected frame numbers follow from the clip
 * lengths divided by the frame length, so changing either means working them out again.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_events.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Frames of 1/8 s: every clip time below is reached exactly, frame by frame.
constexpr float kFrame = 0.125f;

// The states cover different endings: "throw" leaves by itself at its end, "attack" and "die" have
// no such way out, and "idle" and "walk" loop. The events sit in the middle, at the very end and
// at the very start of their clips, which are the positions where an off-by-one frame would show.
constexpr const char* kCharacter = R"({
  "layers": [
    { "name": "Base", "defaultState": "idle",
      "states": [
        { "name": "idle",   "clip": { "length": 1, "loop": true } },
        { "name": "throw",  "clip": { "length": 0.5, "events": [ { "time": 0.25, "method": "IsOver" } ] } },
        { "name": "attack", "clip": { "length": 0.5, "events": [ { "time": 0.5, "method": "Hit" } ] } },
        { "name": "walk",   "clip": { "length": 0.5, "loop": true, "events": [ { "time": 0, "method": "Step" } ] } },
        { "name": "die",    "clip": { "length": 1 } }
      ],
      "transitions": [
        { "from": "throw", "to": "idle", "duration": 0.25 },
        { "from": "idle",  "to": "throw", "trigger": "tiaoxin" },
        { "from": "any",   "to": "die", "trigger": "die", "duration": 0.125 }
      ] },
    { "name": "Arms", "weight": 0.5,
      "states": [ { "name": "hold", "clip": { "length": 1, "loop": true } } ] }
  ] })";

// Notes which events reached it, and in which frame.
class EventLog : public Component {
 public:
  void IsOver() { Note("IsOver"); }
  void Hit() { Note("Hit"); }
  void Step() { Note("Step"); }
  std::vector<std::string> calls;

 private:
  void Note(const std::string& event) {
    // The counter already reads 1 during the first tick, so an event noted as "@2" fired in the
    // second frame.
    calls.push_back(event + "@" + std::to_string(GetWorld().GetTime().frameCount));
  }
};

// Never registered for events itself, so events can reach it only through its base class.
class LoudEventLog : public EventLog {};

// Reacts to the throw's event by fading on to the attack, as game code does.
class Thrower : public Component {
 public:
  void IsOver() { GetNode().GetComponent<Animator>()->CrossFade("attack", 0.25f); }
};

class AnimatorTest : public ::testing::Test {
 protected:
  // The registrations are static and not tied to a world, so once for the whole suite is enough.
  static void SetUpTestSuite() {
    AnimationEvents::Add<EventLog>("IsOver", &EventLog::IsOver);
    AnimationEvents::Add<EventLog>("Hit", &EventLog::Hit);
    AnimationEvents::Add<EventLog>("Step", &EventLog::Step);
  }

  void SetUp() override {
    Log::SetStdout(false);
    node = world.CreateNode("Player");
    animator = node->AddComponent<Animator>();
    // Parsed anew for each test, and assigned after the component already exists. The animator
    // therefore has to pick up a controller that is set late.
    animator->controller =
        std::make_shared<const AnimatorController>(ParseAnimatorController(std::string_view(kCharacter), "Animations/Test"));
    events = node->AddComponent<EventLog>();
  }
  void TearDown() override { Log::SetStdout(true); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Tick(kFrame);
  }

  World world;
  Node* node = nullptr;
  Animator* animator = nullptr;
  EventLog* events = nullptr;
};

// No frame runs before these reads, so the default states must be in place before the first
// update.
TEST_F(AnimatorTest, StartsEachLayerInItsDefaultStateAtItsAuthoredWeight) {
  EXPECT_EQ(animator->LayerCount(), 2);
  EXPECT_EQ(animator->CurrentState(0), "idle");
  EXPECT_EQ(animator->CurrentState(1), "hold");
  EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
  EXPECT_EQ(animator->GetLayerWeight(1), 0.5f);
  EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimatorTest, CrossFadeBlendsFromThePreviousStateOverItsSeconds) {
  Frames(2);  // idle has played 0.25 s
  animator->CrossFade("walk", 0.5f);
  EXPECT_EQ(animator->CurrentState(), "walk");
  EXPECT_EQ(animator->PreviousState(), "idle");
  EXPECT_TRUE(animator->IsInTransition());

  Frames(2);
  // Two frames add 0.25 s to both states: "walk" goes from 0 to 0.25 and "idle" from 0.25 to 0.5.
  // The blend is the share of the fade that has passed, 0.25 / 0.5 = 0.5.
  AnimatorLayerPose pose = animator->Pose().layers[0];
  EXPECT_EQ(pose.current.state->name, "walk");
  EXPECT_FLOAT_EQ(pose.current.clipTime, 0.25f);
  ASSERT_TRUE(pose.previous.has_value());
  EXPECT_EQ(pose.previous->state->name, "idle");
  EXPECT_FLOAT_EQ(pose.previous->clipTime, 0.5f);  // the fading state plays on
  EXPECT_FLOAT_EQ(pose.blend, 0.5f);

  Frames(2);
  pose = animator->Pose().layers[0];
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(animator->PreviousState(), "");
  EXPECT_FALSE(pose.previous.has_value());
  EXPECT_EQ(pose.blend, 1.0f);
}

TEST_F(AnimatorTest, PlayCutsAtOnceAtTheGivenNormalizedTime) {
  // A fade is left running on purpose, because Play must drop it together with its previous state.
  animator->CrossFade("walk", 0.5f);
  Frames(1);
  animator->Play("die", 0, 0.5f);
  EXPECT_EQ(animator->CurrentState(), "die");
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
  Frames(2);
  // "die" lasts 1 s, so its normalized time equals its seconds: 0.5 plus two frames of 0.125 gives
  // 0.75.
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.75f);
  EXPECT_FLOAT_EQ(animator->Pose().layers[0].current.clipTime, 0.75f);
}

TEST_F(AnimatorTest, LoopingStateCountsPassesInNormalizedTimeAndWrapsItsClipTime) {
  animator->Play("walk");
  Frames(10);  // 1.25 s of a 0.5 s loop
  // Normalized time keeps the full passes, 1.25 / 0.5 = 2.5, while the clip time drops them, 1.25
  // - 2 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 2.5f);
  EXPECT_FLOAT_EQ(animator->Pose().layers[0].current.clipTime, 0.25f);
}

TEST_F(AnimatorTest, TriggerTakesItsTransitionInTheNextUpdateAndIsUsedUp) {
  animator->SetTrigger("tiaoxin");
  // Setting the trigger only marks it. The state changes in the next update, which also clears the
  // mark.
  EXPECT_TRUE(animator->IsTriggerSet("tiaoxin"));
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "throw");
  EXPECT_FALSE(animator->IsTriggerSet("tiaoxin"));
}

TEST_F(AnimatorTest, TriggerFromAnyStateLeavesEveryOtherStateWithItsFade) {
  for (const char* from : {"idle", "throw", "walk", "attack"}) {
    animator->Play(from);
    animator->SetTrigger("die");
    // The fade lasts exactly one frame, yet it is still running here. It therefore begins at zero
    // in the update that takes the transition, and is not advanced by that same frame.
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "die") << from;
    EXPECT_EQ(animator->PreviousState(), from);
    EXPECT_TRUE(animator->IsInTransition()) << from;
  }
}

TEST_F(AnimatorTest, TriggerWaitsWhileNoTransitionOfTheCurrentStateUsesIt) {
  animator->Play("walk");
  animator->SetTrigger("tiaoxin");  // only idle leaves on it
  Frames(3);
  EXPECT_EQ(animator->CurrentState(), "walk");
  EXPECT_TRUE(animator->IsTriggerSet("tiaoxin"));
  // The trigger has stayed set all this time, so the first update back in "idle" uses it.
  animator->Play("idle");
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "throw");

  animator->Play("walk");
  animator->SetTrigger("tiaoxin");
  // Cleared while still waiting, so the return to "idle" finds nothing to act on.
  animator->ResetTrigger("tiaoxin");
  animator->Play("idle");
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "idle");
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
  animator->Play("die");
  Frames(2);
  animator->SetTrigger("die");
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "die");
  EXPECT_FALSE(animator->IsInTransition());
  // Three frames of the 1 s clip give 0.375, so the clip ran straight on. A restart in the third
  // frame would have lost the 0.25 played before it.
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.375f);
}

TEST_F(AnimatorTest, ExitTimeTransitionLeavesAsTheClipEnds) {
  animator->Play("throw");
  Frames(3);  // 0.375 of 0.5 s
  EXPECT_EQ(animator->CurrentState(), "throw");
  // The fourth frame brings the clip to 0.5 s, its full length, which is the default exit time of
  // 1.0.
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "idle");
  EXPECT_EQ(animator->PreviousState(), "throw");
  EXPECT_TRUE(animator->IsInTransition());
  // The fade of 0.25 s starts in the frame that leaves the clip and needs the two frames after it.
  Frames(2);
  EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimatorTest, LayerWeightIsSetClampedAndShownInThePose) {
  animator->SetLayerWeight(1, 0.0f);
  EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
  EXPECT_EQ(animator->Pose().layers[1].weight, 0.0f);
  animator->SetLayerWeight(1, 3.0f);
  EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);

  LogCapture log;
  // The valid layers are 0 and 1. Setting a missing one warns, and reading it gives 0.
  animator->SetLayerWeight(2, 0.0f);
  EXPECT_EQ(log.Count("no layer 2"), 1);
  EXPECT_EQ(animator->GetLayerWeight(2), 0.0f);
}

TEST_F(AnimatorTest, SpeedAndTimeScaleScaleTheTimePlayed) {
  struct Case {
    float speed;
    float timeScale;
    float normalized;  // of the 1 s die clip after two frames
  };
  // Two frames are 0.25 s, multiplied by both factors: speed 2 gives 0.5 and time scale 0.5 gives
  // 0.125. A negative speed does not play backwards, so the time stays at 0.
  for (const Case& c : {Case{1, 1, 0.25f}, Case{2, 1, 0.5f}, Case{1, 0.5f, 0.125f}, Case{1, 0, 0}, Case{-1, 1, 0}}) {
    animator->speed = c.speed;
    world.GetTime().timeScale = c.timeScale;
    animator->Play("die");
    Frames(2);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), c.normalized) << c.speed << " x " << c.timeScale;
  }
}

TEST_F(AnimatorTest, ChangingTheControllerStartsItsDefaultStatesAfresh) {
  animator->Play("walk");
  animator->SetTrigger("die");
  animator->controller = std::make_shared<const AnimatorController>(ParseAnimatorController(
      std::string_view(R"({ "layers": [ { "name": "Base", "defaultState": "b",
        "states": [ { "name": "a", "clip": { "length": 1 } }, { "name": "b", "clip": { "length": 1 } } ] } ] })"),
      "Animations/Other"));
  // No frame runs after the swap, so the reads themselves must notice the new controller. The
  // state and the trigger belonging to the old one are gone.
  EXPECT_EQ(animator->LayerCount(), 1);
  EXPECT_EQ(animator->CurrentState(), "b");
  EXPECT_FALSE(animator->IsTriggerSet("die"));
}

// --- Unknown names ---------------------------------------------------------

TEST_F(AnimatorTest, UnknownStateOrLayerLogsOneWarningAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* warning;
  };
  // Each call is wrong in a single way: "idle" exists, but layer 4 does not, and "hold" exists,
  // but only in layer 1.
  const std::vector<Case> cases = {
      {"Play", [&] { animator->Play("jump"); }, "controller 'Animations/Test' has no state \"jump\" in layer 0"},
      {"CrossFade", [&] { animator->CrossFade("jump", 0.3f); }, "has no state \"jump\""},
      {"Play on a missing layer", [&] { animator->Play("idle", 4); }, "controller 'Animations/Test' has no layer 4"},
      {"a state of another layer", [&] { animator->CrossFade("hold", 0.3f, 0); }, "has no state \"hold\""},
      {"SetTrigger", [&] { animator->SetTrigger("jump"); }, "has no trigger \"jump\""},
  };
  for (const Case& c : cases) {
    animator->Play("walk");
    Frames(1);
    // The capture begins after the setup calls, so the single line expected below can come only
    // from the call under test.
    LogCapture log;
    c.call();
    EXPECT_EQ(log.Lines().size(), 1u) << c.what;
    EXPECT_EQ(log.Count(c.warning), 1) << c.what;
    EXPECT_EQ(log.Count("Player"), 1) << c.what;
    EXPECT_EQ(animator->CurrentState(), "walk") << c.what;
    EXPECT_FALSE(animator->IsInTransition()) << c.what;
    EXPECT_FALSE(animator->IsTriggerSet("jump")) << c.what;
  }
}

TEST_F(AnimatorTest, WithoutControllerCallsWarnAndReadsAreEmpty) {
  animator->controller.reset();
  LogCapture log;
  animator->Play("idle");
  EXPECT_EQ(log.Count("has no controller"), 1);
  EXPECT_EQ(animator->CurrentState(), "");
  EXPECT_EQ(animator->LayerCount(), 0);
  EXPECT_TRUE(animator->Pose().layers.empty());
  // Nothing is checked afterwards. Updating without a controller just has to run through without a
  // crash.
  Frames(2);
}

// --- Clip events -----------------------------------------------------------

TEST_F(AnimatorTest, EventFiresOnceInTheFrameItsTimeIsReached) {
  animator->Play("throw");
  // The event at 0.25 s falls in frame 2. Frame 4 starts the fade to "idle", during which "throw"
  // plays on as the previous state, and this must not fire the event again.
  Frames(8);  // through the exit to idle and beyond
  EXPECT_EQ(events->calls, (std::vector<std::string>{"IsOver@2"}));
}

TEST_F(AnimatorTest, EventAtTheClipsEndFiresAsTheClipEnds) {
  animator->Play("attack");
  // Three frames reach 0.375 s, short of the event at 0.5 s, which is due in frame 4.
  Frames(3);
  EXPECT_TRUE(events->calls.empty());
  Frames(5);  // the clip holds its last frame; the event does not repeat
  EXPECT_EQ(events->calls, (std::vector<std::string>{"Hit@4"}));
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventOnEveryPassIncludingTheFirst) {
  animator->Play("walk");
  Frames(9);  // passes begin at 0, 0.5 and 1.0 s: frames 1, 4 and 8
  EXPECT_EQ(events->calls, (std::vector<std::string>{"Step@1", "Step@4", "Step@8"}));
}

TEST_F(AnimatorTest, LongFrameFiresEveryPassItCovers) {
  animator->Play("walk");
  // The clip time ends at 0.25, which alone would suggest a single pass. The animator has to count
  // the passes it crossed.
  world.Tick(1.25f);  // passes at 0, 0.5 and 1.0 s, all in one frame
  EXPECT_EQ(events->calls, (std::vector<std::string>{"Step@1", "Step@1", "Step@1"}));
}

TEST_F(AnimatorTest, EventReachesEveryRegisteredComponentOfTheNodeOnly) {
  auto* second = node->AddComponent<LoudEventLog>();  // registered through its base
  Node* other = world.CreateNode("Other");
  auto* elsewhere = other->AddComponent<EventLog>();
  animator->Play("throw");
  Frames(2);
  EXPECT_EQ(events->calls, (std::vector<std::string>{"IsOver@2"}));
  EXPECT_EQ(second->calls, (std::vector<std::string>{"IsOver@2"}));
  // The event goes to the animator's own node and not to the whole world.
  EXPECT_TRUE(elsewhere->calls.empty());
}

TEST_F(AnimatorTest, EventMethodMayDriveTheAnimator) {
  // A second type under the same method name is called as well as the first, so EventLog still
  // notes the event.
  AnimationEvents::Add<Thrower>("IsOver", &Thrower::IsOver);
  node->AddComponent<Thrower>();
  animator->Play("throw");
  Frames(2);
  EXPECT_EQ(animator->CurrentState(), "attack");
  EXPECT_EQ(animator->PreviousState(), "throw");
  // "attack" begins at 0 in frame 2, so its event at 0.5 s comes four frames later, in frame 6.
  // Hit thus fires although the state was entered from inside an event.
  Frames(4);
  EXPECT_EQ(events->calls, (std::vector<std::string>{"IsOver@2", "Hit@6"}));
}

TEST_F(AnimatorTest, EventNobodyTakesIsReportedOncePerMethod) {
  Node* lonely = world.CreateNode("Lonely");
  auto* quiet = lonely->AddComponent<Animator>();
  quiet->controller = animator->controller;
  LogCapture log;
  quiet->Play("walk");
  // Nine frames begin three passes, so "Step" comes due three times but may be reported only once.
  Frames(9);
  EXPECT_EQ(log.Count("no component on the node takes the event \"Step\""), 1);
  EXPECT_EQ(log.Count("Lonely"), 1);
}

}  // namespace
}  // namespace engine

// Loops (restart, yoyo, incremental, forever) and relative targets.
#include "tween_fixture.h"

namespace engine {
namespace {

struct LoopCase {
  const char* name;
  LoopType type;
  int passes;
  // Values of a linear 0 -> 1 tween of 0.1 s (6 frames a pass), a third of
  // the way into the first, second and third pass, and at the end.
  float firstPass;
  float secondPass;
  // Not compared when there are only two passes.
  float thirdPass;
  float end;
};

// GoogleTest finds this function by argument lookup and prints the name for a failing case, not
// the raw bytes of the struct.
void PrintTo(const LoopCase& c, std::ostream* out) { *out << c.name; }

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, EachPassFollowsTheLoopTypeAndTheLastCompletesOnce) {
  const LoopCase& c = GetParam();
  // Lies outside the values the tween can take, so a setter that was not called cannot be mistaken
  // for a result.
  float value = -1.0f;
  int completions = 0;
  Tween tween = tweens.Value(0.0f, 1.0f, 0.1f, [&](float v) { value = v; })
                    .SetEase(Ease::Linear)
                    .SetLoops(c.passes, c.type)
                    .OnComplete([&] { ++completions; });
  Tick(2);
  EXPECT_NEAR(value, c.firstPass, 1e-4f);
  // Frame 8, two frames into the second pass; the next six ticks lead to the same point of the
  // third.
  Tick(6);
  EXPECT_NEAR(value, c.secondPass, 1e-4f);
  Tick(6);
  // A tween of two passes ended at frame 12, before this point.
  if (c.passes >= 3) {
    EXPECT_NEAR(value, c.thirdPass, 1e-4f);
  }
  // Runs out the remaining frames: 18 - 14 = 4 for three passes. For two passes the count is -2,
  // and Tick then does nothing.
  Tick(6 * c.passes - 14);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(value, c.end, 1e-5f);
  EXPECT_FALSE(tween.IsActive());
  // Two more passes' worth of frames, to show that the end is not reported again.
  Tick(12);
  EXPECT_EQ(completions, 1);
}

// Yoyo turns back in the second pass, 1 - 1/3 = 2/3, so an odd number of passes ends at 1 and an
// even number at 0. Incremental starts each pass where the last one ended: 1 + 1/3 = 4/3, then 2 +
// 1/3 = 7/3, and 3 at the end.
INSTANTIATE_TEST_SUITE_P(
    LoopTypes, TweenLoopTest,
    ::testing::Values(LoopCase{"Restart", LoopType::Restart, 3, 1.0f / 3, 1.0f / 3, 1.0f / 3, 1.0f},
                      LoopCase{"YoyoOdd", LoopType::Yoyo, 3, 1.0f / 3, 2.0f / 3, 1.0f / 3, 1.0f},
                      LoopCase{"YoyoEven", LoopType::Yoyo, 2, 1.0f / 3, 2.0f / 3, 0.0f, 0.0f},
                      LoopCase{"Incremental", LoopType::Incremental, 3, 1.0f / 3, 4.0f / 3, 7.0f / 3, 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, YoyoRunsTheEaseBackwardsOnTheReturnPass) {
  float value = 0.0f;
  tweens.Value(0.0f, 1.0f, 0.1f, [&](float v) { value = v; }).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  Tick(8);  // a third into the return pass: the curve seen backwards
  // The mirrored time is 1 - 1/3 = 2/3, which InQuad maps to 4/9. Easing afresh from 1 down to 0
  // would give 1 - 1/9 = 8/9.
  EXPECT_NEAR(value, Evaluate(Ease::InQuad, 2.0f / 3.0f), 1e-4f);
}

TEST_F(TweenTest, ForeverLoopsNeverComplete) {
  int completions = 0;
  float value = 0.0f;
  Tween tween = tweens.Value(0.0f, 1.0f, 0.1f, [&](float v) { value = v; })
                    .SetEase(Ease::Linear)
                    .SetLoops(kLoopForever)
                    .OnComplete([&] { ++completions; });
  // 200 whole passes and half of another, where the value is 0.5.
  Tick(6 * 200 + 3);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
}

TEST_F(TweenTest, IncrementalMoveKeepsGoing) {
  tweens.LocalMove(*node, {1.0f, 0.0f, 2.0f}, 0.1f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
  // Three passes of 6 frames, each adding the whole offset of (1, 0, 2).
  Tick(18);
  ExpectNear(node->LocalPosition(), {3.0f, 0.0f, 6.0f});
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndOfTheLastPass) {
  float value = 0.0f;
  int completions = 0;
  Tween tween = tweens.Value(0.0f, 1.0f, 0.1f, [&](float v) { value = v; })
                    .SetLoops(3, LoopType::Incremental)
                    .OnComplete([&] { ++completions; });
  Tick(2);
  tween.Kill(true);
  // Each pass adds 1, so the last one ends at 3; stopping at the end of the running pass would
  // give 1.
  EXPECT_FLOAT_EQ(value, 3.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RelativeTargetsAreOffsetsFromTheStart) {
  Node* mover = world.CreateNode("mover");
  mover->SetPosition({1.0f, 2.0f, 3.0f});
  node->SetLocalScale({2.0f, 2.0f, 2.0f});
  float value = 0.0f;
  // SetRelative comes after the tween is made but before its first advance, and turns the target
  // into an offset: y goes from 2 to 2 - 2 = 0.
  tweens.Move(*mover, {0.0f, -2.0f, 1.0f}, 0.2f).SetRelative();
  tweens.Scale(*node, {1.0f, 0.0f, -1.0f}, 0.2f).SetRelative();
  tweens.Value(2.0f, 3.0f, 0.2f, [&](float v) { value = v; }).SetRelative();
  Tick(12);
  ExpectNear(mover->Position(), {1.0f, 0.0f, 4.0f});
  ExpectNear(node->LocalScale(), {3.0f, 2.0f, 1.0f});
  // The explicit start of 2 is the base of the offset, so the end is 2 + 3 = 5 and not 3.
  EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, RelativeRotationAddsToTheStartAngles) {
  node->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
  tweens.LocalRotate(*node, {0.0f, 45.0f, 0.0f}, 0.2f).SetRelative();
  Tick(12);
  // The angles add up to 30 + 45 = 75 degrees.
  ExpectSameRotation(node->LocalRotation(), QuatFromEuler({0.0f, 75.0f, 0.0f}));
}

}  // namespace
}  // namespace engine

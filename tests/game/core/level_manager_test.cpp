/*
 * Plays the level flow through the main scene: which template a saved count loads, what is saved,
 * logged and sent to analytics, and when the end panels and confetti appear. Most cases put a
 * count into the preferences, let the first frame load the level, then call LevelManager or
 * GameManager and watch the log, the node tree and the panels as time runs. The count and the
 * template index are separate things: the count keeps growing and is what gets reported, while the
 * index cycles through the thirty levels. The field of view that LevelController picks for a
 * screen is checked here too.
 */
#include "game/core/level_manager.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/tween/tween_system.h"
#include "game/core/game_manager.h"
#include "game/core/level_controller.h"
#include "game/ui/fail.h"
#include "game/ui/win.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::FixturePath;
using testing::GameHarness;

// These are prefixes: a test appends the level count, so the start of level 31 reads as this text
// followed by 31.
constexpr const char* kStart = "===>GAEventLog:Progression_Start:Level";
constexpr const char* kComplete = "===>GAEventLog:Progression_Complete:Level";
constexpr const char* kFail = "===>GAEventLog:Progression_Fail:Level";

class LevelFlowTest : public ::testing::Test {
 protected:
  // Loads the main scene and runs its first frame, in which the level
  // manager loads the saved level.
  void Begin() {
    // Preferences and screen size must be set before Begin, since the level is loaded and its
    // cameras are fitted in the frame run here.
    game.LoadScene();
    game.Tick();
  }
  LevelManager& Levels() { return *LevelManager::Instance(); }
  // The placeholder turns a level that failed to load into a readable mismatch in place of a null
  // access.
  std::string LevelName() { return Levels().Level ? Levels().Level->Name() : "<none>"; }

  GameHarness game{{FixturePath("game-flow")}};
};

TEST_F(LevelFlowTest, FirstRunStartsLevelOneAndSavesNothing) {
  Begin();
  EXPECT_EQ(Levels().Levelnum, 1);
  EXPECT_EQ(LevelName(), "Level1");
  EXPECT_TRUE(game.Log().Contains(std::string(kStart) + "1"));
  EXPECT_FALSE(game.Prefs().HasKey("LevelNumber"));
  const auto lines = game.AnalyticsLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"status\":\"start\""), std::string::npos);
  EXPECT_NE(lines[0].find("\"Level_1\""), std::string::npos);
  EXPECT_NE(lines[0].find("\"LevelProgress\""), std::string::npos);
}

TEST(TemplateIndex, CyclesThroughThirtyWithTheSignOfTheCount) {
  // C++ keeps the sign of the dividend in a remainder: 31 % 30 is 1 and -31 % 30 is -1. A
  // remainder of 0 stands for the thirtieth level, so 60 gives 30, and so does -30.
  const std::pair<int, int> cases[] = {{1, 1}, {29, 29}, {30, 30}, {31, 1}, {60, 30}, {61, 1}, {-31, -1}, {-30, 30}};
  for (const auto& [count, index] : cases) EXPECT_EQ(LevelManager::TemplateIndex(count), index) << count;
}

TEST_F(LevelFlowTest, SavedCountPicksTheTemplateAndIsReportedAsItself) {
  const std::tuple<int, const char*> cases[] = {{30, "Level30"}, {31, "Level1"}, {60, "Level30"}};
  for (const auto& [count, name] : cases) {
    // Each case gets its own harness, because the saved count is read when the scene starts.
    GameHarness run{{FixturePath("game-flow")}};
    run.Prefs().SetInt("LevelNumber", count);
    run.LoadScene();
    run.Tick();
    EXPECT_EQ(LevelManager::Instance()->Level->Name(), name);
    EXPECT_TRUE(run.Log().Contains(std::string(kStart) + std::to_string(count))) << count;
  }
}

// The count goes from 30 to 31 and wraps to the first template, while the complete line still
// carries the old count, 30. The log is cleared first, so exactly these two lines in this order
// are expected.
TEST_F(LevelFlowTest, NextLevelStartsTheNextBeforeCompletingThisOne) {
  game.Prefs().SetInt("LevelNumber", 30);
  Begin();
  game.Log().Clear();
  Levels().NextLevel();
  EXPECT_EQ(game.Prefs().GetInt("LevelNumber"), 31);
  EXPECT_EQ(LevelName(), "Level1");
  ASSERT_EQ(game.Log().Lines().size(), 2u);
  EXPECT_EQ(game.Log().Lines()[0], std::string(kStart) + "31");
  EXPECT_EQ(game.Log().Lines()[1], std::string(kComplete) + "30");
}

// Adding one to the largest int would be signed overflow, which is undefined in C++. The count
// stays where it is, and the level is still reported as complete.
TEST_F(LevelFlowTest, TheCountStopsAtTheLargestIntInsteadOfOverflowing) {
  game.Prefs().SetInt("LevelNumber", std::numeric_limits<int>::max());
  Begin();
  Levels().NextLevel();
  EXPECT_EQ(Levels().Levelnum, std::numeric_limits<int>::max());
  EXPECT_EQ(game.Prefs().GetInt("LevelNumber"), std::numeric_limits<int>::max());
  EXPECT_TRUE(game.Log().Contains(std::string(kComplete) + "2147483647"));
}

TEST_F(LevelFlowTest, ASavedCountBelowOneIsPlayedAsLevelOneWithAWarning) {
  for (int count : {0, -5, std::numeric_limits<int>::min()}) {
    GameHarness run{{FixturePath("game-flow")}};
    run.Prefs().SetInt("LevelNumber", count);
    run.LoadScene();
    run.Tick();
    EXPECT_EQ(LevelManager::Instance()->Levelnum, 1) << count;
    EXPECT_EQ(LevelManager::Instance()->Level->Name(), "Level1") << count;
    // The warning names the count as it was saved, once, although the level is played as 1.
    EXPECT_EQ(run.Log().Count("warning: the saved level count " + std::to_string(count)), 1) << count;
  }
}

TEST_F(LevelFlowTest, RestartKeepsTheCountAndStopsEveryTween) {
  game.Prefs().SetInt("LevelNumber", 5);
  Begin();
  // The Ref turns false once its node is destroyed, which is how the test sees the old level go.
  engine::Ref<engine::Node> oldLevel = Levels().Level;
  bool completed = false;
  // The tween would finish after 0.5 s. The full second run below is long enough for that, so
  // completed staying false means the restart stopped it.
  engine::Tweens(game.World()).Value(0.0f, 1.0f, 0.5f, [](float) {}).OnComplete([&completed] { completed = true; });
  game.Log().Clear();
  Levels().RestartLevel();
  EXPECT_TRUE(oldLevel);  // both exist until the end of the frame
  game.Tick();
  EXPECT_FALSE(oldLevel);
  game.RunSeconds(1.0);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Levels().Levelnum, 5);
  EXPECT_EQ(game.Prefs().GetInt("LevelNumber"), 5);
  EXPECT_EQ(game.Log().Count(std::string(kStart) + "5"), 1);
}

// The fail event is logged within the GameFail call itself, while the panel is bracketed in time:
// still hidden after 2.9 s and shown by 3.1 s. Failing does not save the count.
TEST_F(LevelFlowTest, FailIsReportedAtOnceAndThePanelFollowsThreeSecondsLater) {
  Begin();
  GameManager::Instance()->GameFail();
  EXPECT_TRUE(game.Log().Contains(std::string(kFail) + "1"));
  game.RunSeconds(2.9);
  EXPECT_FALSE(Fail::Panel().GetNode().ActiveSelf());
  game.RunSeconds(0.2);
  EXPECT_TRUE(Fail::Panel().GetNode().ActiveSelf());
  EXPECT_FALSE(game.Prefs().HasKey("LevelNumber"));
}

TEST_F(LevelFlowTest, PassFiresConfettiAfterTwoSecondsAndTheWinPanelAfterThree) {
  Begin();
  engine::Node& camera = Levels().levelController->_mainCamara->GetNode();
  // The level camera already has a child, the second camera, so the confetti is counted from here:
  // the two bursts are the children at before and before + 1.
  const int before = camera.ChildCount();
  GameManager::Instance()->GamePass();
  game.RunSeconds(1.9);
  EXPECT_EQ(camera.ChildCount(), before);
  game.RunSeconds(0.2);
  ASSERT_EQ(camera.ChildCount(), before + 2);
  const engine::Node* left = camera.Child(before);
  const engine::Node* right = camera.Child(before + 1);
  EXPECT_NEAR(left->LocalPosition().x, -0.5f, 1e-5f);
  EXPECT_NEAR(right->LocalPosition().x, 0.5f, 1e-5f);
  EXPECT_NEAR(left->LocalScale().x, 0.7f, 1e-5f);
  EXPECT_FALSE(Win::Panel().GetNode().ActiveSelf());
  game.RunSeconds(1.0);
  EXPECT_TRUE(Win::Panel().GetNode().ActiveSelf());
  EXPECT_FALSE(game.Prefs().HasKey("LevelNumber"));
  // The clock stands at about 3.1 s here. Bursts fired at 2 s end at 5 s, so by 6.1 s both are
  // gone.
  game.RunSeconds(3.0);  // each burst lives 3 s
  EXPECT_EQ(camera.ChildCount(), before);
}

TEST_F(LevelFlowTest, BrokenTemplateLoadsNothingAndSendsNoStart) {
  // The game-flow folder alone loads its first level, as the tests above show, so the failure
  // comes from the folder put in front of it. The file is named in the log once, and no start is
  // reported for a level that is not there.
  GameHarness broken{{FixturePath("game-flow-broken"), FixturePath("game-flow")}};
  broken.LoadScene();
  broken.Tick();
  EXPECT_FALSE(LevelManager::Instance()->Level);
  EXPECT_EQ(broken.Log().Count("Levels/Level1.json"), 1);
  EXPECT_FALSE(broken.Log().Contains(kStart));
  EXPECT_TRUE(broken.AnalyticsLines().empty());
}

struct ScreenCase {
  int width;
  int height;
  float fieldOfView;
};

TEST(LevelController, FieldOfViewFollowsTheScreenShape) {
  // The expected values fit 48 degrees scaled by how much taller than 16:9 the screen is, held
  // between 48 and 64. 1080x2340 has a ratio of 2.167, and 48 * 2.167 / 1.778 gives 58.5.
  // 1000x2600 would give 70.2 and is held at 64; 1536x2048 would give 36 and is held at 48.
  const ScreenCase cases[] = {
      {750, 1334, 48.0f}, {1080, 1920, 48.0f}, {1080, 2340, 58.5f}, {1536, 2048, 48.0f}, {1000, 2600, 64.0f},
  };
  for (const ScreenCase& c : cases) {
    EXPECT_NEAR(LevelController::FieldOfViewFor(c.width, c.height), c.fieldOfView, 0.05f) << c.width << "x" << c.height;
  }
}

TEST_F(LevelFlowTest, LevelControllerFitsBothCamerasOnCreation) {
  game.World().SetScreenSize(1000, 2600);
  Begin();
  const engine::Camera* main = Levels().levelController->_mainCamara.Get();
  EXPECT_FLOAT_EQ(main->fieldOfView, 64.0f);
  // The second camera hangs under the main one and must get the same angle, or the two would draw
  // over each other at different sizes.
  EXPECT_FLOAT_EQ(main->GetNode().Child(0)->GetComponent<engine::Camera>()->fieldOfView, 64.0f);
}

}  // namespace
}  // namespace game

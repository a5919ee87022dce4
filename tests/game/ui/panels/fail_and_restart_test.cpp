// The fail panel and the restart button of the shipped scene: both lead
// back to the start of the current level.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_input_system.h"
#include "game/aiming/sickle_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/ui/fail.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::GameHarness;
using testing::ShippedContentPath;

constexpr const char* kRestartButton = "Main/UI/MainPanel/Restart";
constexpr const char* kRetryButton = "Main/UI/Fail/Btn/Btn";

class FailAndRestartTest : public ::testing::Test {
 protected:
  void Begin(int level) {
    // Set before the scene loads, because the level to start with is taken from this preference.
    game.Prefs().SetInt("LevelNumber", level);
    game.LoadScene();
    game.Tick(2);  // the level loads, then the restart button binds its click
  }
  LevelManager& Levels() { return *LevelManager::Instance(); }
  // A restart logs the same event again, so 1 means the level was only loaded and 2 that it
  // restarted once.
  int Starts(int level) { return game.Log().Count("Progression_Start:Level" + std::to_string(level)); }

  GameHarness game{{ShippedContentPath()}};
};

TEST_F(FailAndRestartTest, FailPanelShowsTheLevelCountNotTheTemplate) {
  Begin(37);
  Fail::ShowPanel({});
  EXPECT_TRUE(Fail::Panel().GetNode().ActiveSelf());
  EXPECT_EQ(Fail::Panel().leveltext->text, "LEVEL 37");
}

TEST_F(FailAndRestartTest, FailPanelFitsItsContentToTheScreen) {
  Begin(3);
  // 0.7496 is the base aspect over the screen's: (750 / 1334) / (1536 / 2048) = 0.5622 / 0.75. On
  // the wider screen the content shrinks by that much.
  const std::tuple<int, int, float> cases[] = {{750, 1334, 1.0f}, {1536, 2048, 0.7496f}};
  for (const auto& [w, h, scale] : cases) {
    game.World().SetScreenSize(w, h);
    Fail::ShowPanel({});
    game.RunSeconds(0.5);  // the fitted scale is where the entrance's pop comes to rest
    EXPECT_NEAR(Fail::Panel().GetNode().Find("scale")->LocalScale().x, scale, 1e-3f) << w << "x" << h;
  }
}

TEST_F(FailAndRestartTest, FailPanelPopsInWithTheFailSting) {
  Begin(3);
  Fail::ShowPanel({});
  engine::Node& panel = Fail::Panel().GetNode();
  engine::Node& retry = *panel.Child(1);
  // A copy taken before any tick, so it holds the entrance's first value; the end of the test
  // reads the colour afresh.
  const float backdrop = panel.Child(0)->GetComponent<engine::Image>()->color.a;
  EXPECT_FLOAT_EQ(retry.LocalScale().x, 0.5f);
  EXPECT_FLOAT_EQ(backdrop, 0.0f);
  EXPECT_EQ(game.Audio().Voices().back().clip, "fail");
  game.RunSeconds(0.2);
  EXPECT_GT(retry.LocalScale().x, 1.0f);  // the overshoot
  game.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(retry.LocalScale().x, 1.0f);
  EXPECT_GT(panel.Child(0)->GetComponent<engine::Image>()->color.a, 0.5f);
}

TEST_F(FailAndRestartTest, RetryRestartsTheSameLevelOnceAndHidesThePanel) {
  Begin(37);
  GameManager::Instance()->GameFail();
  game.RunSeconds(3.1);
  ASSERT_TRUE(Fail::Panel().GetNode().ActiveSelf());
  // The Ref turns false once its node is destroyed. The level number stays 37, so this is what
  // tells a rebuilt level from the failed one left standing.
  engine::Ref<engine::Node> failedLevel = Levels().Level;
  ASSERT_TRUE(engine::ClickButtonAt(game.World(), kRetryButton));
  game.Tick();
  EXPECT_FALSE(failedLevel);
  EXPECT_EQ(Levels().Levelnum, 37);
  EXPECT_EQ(Starts(37), 2);
  EXPECT_FALSE(Fail::Panel().GetNode().ActiveSelf());
  EXPECT_FALSE(GameManager::Instance()->isEnd);
}

TEST_F(FailAndRestartTest, RestartButtonRestartsDuringPlay) {
  Begin(4);
  engine::Ref<engine::Node> level = Levels().Level;
  ASSERT_TRUE(engine::ClickButtonAt(game.World(), kRestartButton));
  // The new start is logged within the click itself; the old level's node is looked at a frame
  // later.
  EXPECT_EQ(Starts(4), 2);
  game.Tick();
  EXPECT_FALSE(level);
  EXPECT_EQ(Levels().Levelnum, 4);
  EXPECT_FALSE(SickleManager::Instance()->isend);  // the new level's set-up lets input in again
}

TEST_F(FailAndRestartTest, RestartButtonDoesNothingOnceTheLevelHasEnded) {
  for (const bool passed : {true, false}) {
    SCOPED_TRACE(passed ? "after a pass" : "after a fail");
    // The fixture's own game loads no scene in this test, so the Instance() calls below reach the
    // objects of this run.
    GameHarness run{{ShippedContentPath()}};
    run.Prefs().SetInt("LevelNumber", 4);
    run.LoadScene();
    run.Tick(2);
    engine::Ref<engine::Node> level = LevelManager::Instance()->Level;
    if (passed) {
      GameManager::Instance()->GamePass();
    } else {
      GameManager::Instance()->GameFail();
    }
    // Compared with its value after the ending rather than a fixed one, as a restart would set
    // isend to false. The click's result is not checked: what counts is that the level node lives
    // on and no second start is logged.
    const bool inputWasOff = SickleManager::Instance()->isend;
    engine::ClickButtonAt(run.World(), kRestartButton);
    run.Tick();
    EXPECT_TRUE(level);
    EXPECT_EQ(run.Log().Count("Progression_Start:Level4"), 1);
    EXPECT_EQ(SickleManager::Instance()->isend, inputWasOff);
  }
}

}  // namespace
}  // namespace game

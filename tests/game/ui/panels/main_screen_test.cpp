// The main screen of the shipped scene: the tap-to-start hint at levels 1
// and 11, the press that dismisses it, and the tapped-point marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/aiming/sickle_manager.h"
#include "game/characters/enemy_controller.h"
#include "game/characters/enemy_manager.h"
#include "game/core/level_controller.h"
#include "game/audio/setting.h"
#include "game/core/level_manager.h"
#include "game/ui/main_panel.h"
#include "game/ui/tap_to_start.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::GameHarness;
using testing::ShippedContentPath;

// A point in the open arena, away from every control.
constexpr engine::Vec2 kPress{270.0f, 300.0f};

class MainScreenTest : public ::testing::Test {
 protected:
  void Begin(int level) {
    game.Prefs().SetInt("LevelNumber", level);
    game.LoadScene();
    game.Tick();
  }
  MainPanel& Screen() { return MainPanel::Panel(); }
  // The screen carries a TapToStart component while the hint waits for its press, and loses it
  // when the hint is dismissed.
  bool Waiting() { return Screen().GetNode().GetComponent<TapToStart>() != nullptr; }
  bool HintShown() { return Screen().TTS->ActiveInHierarchy(); }

  GameHarness game{{ShippedContentPath()}};
};

TEST_F(MainScreenTest, HintShowsOnlyAtLevelsOneAndElevenWithItsPictureAndCaption) {
  struct Case {
    int level;
    bool shown;
    int picture;
    const char* caption;
  };
  const Case cases[] = {{1, true, 0, "Drag To Aim"},
                        {11, true, 1, "Slide To Throw"},
                        {2, false, -1, ""},
                        {21, false, -1, ""},
                        {31, false, -1, ""}};
  for (const Case& c : cases) {
    // A fresh harness for each level, as each needs its own first load; the fixture's game loads
    // no scene here, so MainPanel::Panel() is this run's panel.
    GameHarness run{{ShippedContentPath()}};
    run.Prefs().SetInt("LevelNumber", c.level);
    run.LoadScene();
    run.Tick();
    MainPanel& screen = MainPanel::Panel();
    EXPECT_EQ(screen.TTS->ActiveSelf(), c.shown) << c.level;
    EXPECT_EQ(screen.GetNode().GetComponent<TapToStart>() != nullptr, c.shown) << c.level;
    // The rows without a hint end here, so their picture and caption are not read.
    if (!c.shown) continue;
    EXPECT_EQ(screen.TTSText->text, c.caption);
    for (int i = 0; i < static_cast<int>(screen.TTSImg.size()); ++i) {
      EXPECT_EQ(screen.TTSImg[i]->ActiveSelf(), i == c.picture) << c.level << " picture " << i;
    }
  }
}

TEST_F(MainScreenTest, HandStartsOnTheFirstPointAndKeepsLoopingAlongThePath) {
  Begin(1);
  engine::Node& path = *Screen().TTSPaths[0];
  const engine::Vec3 first = path.Child(0)->Position();
  Screen().Reset();  // set up again, as a restart would: the hand goes back to the start
  EXPECT_NEAR(glm::distance(Screen().TTSHand->Position(), first), 0.0f, 1e-3f);
  game.RunSeconds(1.0);
  const engine::Vec3 underway = Screen().TTSHand->Position();
  // Proves that the hand moves: without this, a hand that stood still would pass the check a pass
  // later.
  EXPECT_GT(glm::distance(underway, first), 20.0f);
  game.RunSeconds(3.0);  // one pass of level 1 lasts 3 s: the same place a pass later
  EXPECT_NEAR(glm::distance(Screen().TTSHand->Position(), underway), 0.0f, 2.0f);
}

TEST_F(MainScreenTest, DismissingPressHidesTheHintAndBeginsTheAimInTheSameFrame) {
  Begin(1);
  // The press is held through the checks, so the aim it began is still under way.
  game.Input().Press(kPress);
  game.Tick();
  EXPECT_FALSE(HintShown());
  EXPECT_FALSE(Waiting());
  EXPECT_TRUE(SickleManager::Instance()->IsPressed());
  EXPECT_FALSE(SickleManager::Instance()->isCan);  // the press used the permission
}

TEST_F(MainScreenTest, DismissingPressOverAControlStillBeginsTheAim) {
  Begin(11);
  // The level badge, made a control here: a press on it the aim otherwise ignores.
  engine::Node* badge = Screen().GetNode().Find("Level");
  ASSERT_NE(badge, nullptr);
  badge->GetComponent<engine::Image>()->raycastTarget = true;
  const engine::Vec3 centre = badge->GetComponent<engine::RectTransform>()->WorldPosition();
  game.Input().Press({centre.x, centre.y});
  game.Tick();
  EXPECT_FALSE(HintShown());
  EXPECT_TRUE(SickleManager::Instance()->IsPressed());
}

TEST_F(MainScreenTest, APressOnAButtonLeavesTheHintWaitingAndBeginsNoAim) {
  // Buttons differ from the badge above: a press on one neither dismisses the hint nor starts an
  // aim. The press is held here; the next test covers a full tap.
  for (const char* button : {"Main/UI/MainPanel/Restart", "Main/UI/Setting"}) {
    GameHarness run{{ShippedContentPath()}};
    run.Prefs().SetInt("LevelNumber", 1);
    run.LoadScene();
    run.Tick();
    MainPanel& screen = MainPanel::Panel();
    engine::Node* node = run.World().FindNode(button);
    ASSERT_NE(node, nullptr) << button;
    const engine::Vec3 centre = node->GetComponent<engine::RectTransform>()->WorldPosition();
    run.Input().Press({centre.x, centre.y});
    run.Tick();
    EXPECT_TRUE(screen.TTS->ActiveInHierarchy()) << button;
    EXPECT_NE(screen.GetNode().GetComponent<TapToStart>(), nullptr) << button;
    EXPECT_FALSE(SickleManager::Instance()->IsPressed()) << button;
  }
}

TEST_F(MainScreenTest, ATapOnTheSettingsGearOpensTheSettingsAndTheHintStays) {
  Begin(1);
  const engine::Vec3 gear = game.World().FindNode("Main/UI/Setting")->GetComponent<engine::RectTransform>()->WorldPosition();
  // Tap presses, runs a frame, releases and runs another, so the gear gets a whole click rather
  // than the bare press of the test above.
  game.Tap({gear.x, gear.y});
  game.Tick();
  EXPECT_TRUE(setting::Panel().iszk);
  EXPECT_TRUE(HintShown());
  EXPECT_FALSE(SickleManager::Instance()->IsPressed());
}

// The hint of levels 1 and 11 (its picture, caption and the hand's path)
// keeps to the screen's lower third and covers none of the enemies.
TEST_F(MainScreenTest, TheHintsStayInTheLowerThirdClearOfTheEnemies) {
  for (int level : {1, 11}) {
    SCOPED_TRACE("level " + std::to_string(level));
    GameHarness run{{ShippedContentPath()}};
    run.Prefs().SetInt("LevelNumber", level);
    run.LoadScene();
    run.Tick(2);
    // Screen y grows upward from the bottom, so the lower third is everything up to height / 3,
    // about 444.7 on a screen 1334 high.
    const float third = static_cast<float>(run.World().ScreenHeight()) / 3.0f;
    std::vector<engine::UiRect> covered;
    MainPanel& screen = MainPanel::Panel();
    // Takes the upright box around the rect's four corners, which also holds for a turned rect,
    // and checks its top. The box is kept for the enemy check as corner and size: lo (100, 50) and
    // hi (300, 200) are stored as (100, 50) and (200, 150).
    const auto cover = [&](engine::RectTransform& rect) {
      const auto corners = rect.WorldCorners();
      engine::Vec2 lo(corners[0]), hi(corners[0]);
      for (const engine::Vec3& c : corners) {
        lo = glm::min(lo, engine::Vec2(c));
        hi = glm::max(hi, engine::Vec2(c));
      }
      EXPECT_LE(hi.y, third) << rect.GetNode().Name() << " reaches above the lower third";
      covered.push_back({lo, hi - lo});
    };
    for (engine::Image* image : screen.TTS->GetComponentsInChildren<engine::Image>()) {
      // The hand moves along its path, so one frame's place would prove little; the path's points
      // stand in for it below.
      if (&image->GetNode() != screen.TTSHand.Get()) cover(*image->GetNode().GetComponent<engine::RectTransform>());
    }
    for (engine::Text* text : screen.TTS->GetComponentsInChildren<engine::Text>()) {
      cover(*text->GetNode().GetComponent<engine::RectTransform>());
    }
    // The hand hangs from its path's points: most of it below them.
    for (int i = 0; i < screen.TTSPaths[level == 1 ? 0 : 1]->ChildCount(); ++i) {
      // Path 0 belongs to level 1 and path 1 to level 11, the same numbering as the pictures.
      cover(*screen.TTSPaths[level == 1 ? 0 : 1]->Child(i)->GetComponent<engine::RectTransform>());
    }
    const engine::Camera& camera = *LevelManager::Instance()->levelController->_mainCamara;
    const EnemyManager& enemies = *EnemyManager::Instance();
    // An empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(enemies.enemyControllers.empty());
    for (const auto& enemy : enemies.enemyControllers) {
      // The camera turns the enemy's world position into pixels, the units the hint's boxes are
      // in. One point stands for each enemy, its node's position, not its whole body.
      const engine::Vec3 at = camera.WorldToScreenPoint(enemy->GetNode().Position(), run.World().ScreenWidth(),
                                                        run.World().ScreenHeight());
      for (const engine::UiRect& rect : covered) {
        // The edges count as covered, so an enemy exactly on a border fails.
        EXPECT_FALSE(at.x >= rect.min.x && at.x <= rect.Max().x && at.y >= rect.min.y && at.y <= rect.Max().y)
            << "an enemy stands under the hint at " << at.x << ", " << at.y;
      }
    }
  }
}

TEST_F(MainScreenTest, RestartOfLevelOneShowsTheHintAgainAndWaitsForANewPress) {
  Begin(1);
  game.Tap(kPress);
  ASSERT_FALSE(HintShown());
  LevelManager::Instance()->RestartLevel();
  game.Tick();
  EXPECT_TRUE(HintShown());
  EXPECT_TRUE(Waiting());
  // No press comes in this half second: the tap from before the restart must not dismiss the new
  // hint.
  game.RunSeconds(0.5);
  EXPECT_TRUE(HintShown());
}

TEST_F(MainScreenTest, LaterLevelsLeaveTheHintHidden) {
  Begin(1);
  game.Tap(kPress);
  // The hint was dismissed at level 1, so this checks that loading level 2 does not bring it back.
  LevelManager::Instance()->jumplevel(2);
  game.Tick();
  EXPECT_FALSE(HintShown());
  EXPECT_FALSE(Waiting());
}

TEST_F(MainScreenTest, TapMarkerStandsAtTheTappedPointOfThePanel) {
  Begin(2);
  const float w = static_cast<float>(game.World().ScreenWidth());
  const float h = static_cast<float>(game.World().ScreenHeight());
  const float unitsPerPixel = 750.0f / w;  // the canvas matches the reference width
  // The marker's position counts from the panel's centre. Across, the half width is w / 2 x 750 /
  // w = 375 at any screen width; a tap at y = h / 4 lies h / 4 pixels below the centre, hence the
  // minus sign.
  const std::pair<engine::Vec2, engine::Vec2> cases[] = {
      {{w / 2, h / 2}, {0.0f, 0.0f}},
      {{w, h}, {375.0f, h / 2 * unitsPerPixel}},
      {{0.0f, h / 4}, {-375.0f, -h / 4 * unitsPerPixel}},
  };
  for (const auto& [screen, local] : cases) {
    Screen().ShowTapPos(engine::Vec3(screen, 0.0f));
    EXPECT_TRUE(Screen().tapPos->ActiveSelf());
    EXPECT_NEAR(Screen().tapPos->LocalPosition().x, local.x, 0.5f);
    EXPECT_NEAR(Screen().tapPos->LocalPosition().y, local.y, 0.5f);
  }
  Screen().HideTapPos();
  EXPECT_FALSE(Screen().tapPos->ActiveSelf());
}

TEST_F(MainScreenTest, LevelCaptionFollowsTheLevelCount) {
  Begin(37);
  EXPECT_EQ(Screen().LevelText->text, "LEVEL 37");
  // No tick runs between this call and the check: the caption has to change within NextLevel
  // itself.
  LevelManager::Instance()->NextLevel();
  EXPECT_EQ(Screen().LevelText->text, "LEVEL 38");
}

}  // namespace
}  // namespace game

// The win panel of the shipped scene: what it shows for the level just
// passed, its fit to the screen, and its two buttons.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input_system.h"
#include "game/aiming/weapon_control.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"
#include "game/ui/coin_wallet.h"
#include "game/ui/main_panel.h"
#include "game/ui/win.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::GameHarness;
using testing::ShippedContentPath;

// Loads the shipped scene, shows the win panel and reads back its texts, pictures, stars, coins
// and sounds. Begin stores the level number, then loads the scene and runs one frame. The small
// readers fetch the panel afresh at each call. Time moves only through Tick and RunSeconds, so a
// check can be placed inside a delay or after it. Tests that need a fresh load for each case build
// their own harness in the loop and leave the fixture's scene unloaded.
class WinPanelTest : public ::testing::Test {
 protected:
  void Begin(int level) {
    // The level number must be stored before the scene loads, since the loaded scene takes its
    // level from it.
    game.Prefs().SetInt("LevelNumber", level);
    game.LoadScene();
    game.Tick();
  }
  Win& Panel() { return Win::Panel(); }
  float Fill() { return Panel().poison_Color->fillAmount; }
  std::string Percent() { return Panel().fenshu->text; }
  std::string EmptyBarSprite() {
    // The fill picture is a child of the empty bar, so the bar's own image sits on the parent
    // node.
    return Panel().poison_Color->GetNode().Parent()->GetComponent<engine::Image>()->sprite->name;
  }
  int LitStars() {
    int lit = 0;
    // The lit picture is the first child of each star. Its own active flag adds 1 or 0, whatever
    // the state of the nodes above it.
    for (int i = 0; i < Panel().stars->ChildCount(); ++i) lit += Panel().stars->Child(i)->Child(0)->ActiveSelf();
    return lit;
  }

  GameHarness game{{ShippedContentPath()}};
};

TEST_F(WinPanelTest, BarCaptionsAndPicturesFollowTheLevelPassed) {
  struct Case {
    int level;
    // False from level 21 on, when no bar is left to fill and the face is shown in its place.
    bool bar;
    const char* fillSprite;
    const char* emptySprite;
    // The fill before and after this level. Ten levels fill one bar, so level 14 is the fourth
    // step of the second bar and goes from 0.3 to 0.4.
    float initial, end;
    const char* initialPercent;
    const char* finalPercent;
    // The caption and the title change only on the level that completes a bar, here 10 and 20.
    const char* caption;
    const char* title;
  };
  const Case cases[] = {
      {1, true, "BarFill1", "BarEmpty1", 0.0f, 0.1f, "0%", "10%", "NEXT", "COMPLETED"},
      {10, true, "BarFill1", "BarEmpty1", 0.9f, 1.0f, "90%", "100%", "GET", "Unlock New Weapons"},
      {11, true, "BarFill2", "BarEmpty2", 0.0f, 0.1f, "0%", "10%", "NEXT", "COMPLETED"},
      {14, true, "BarFill2", "BarEmpty2", 0.3f, 0.4f, "30%", "40%", "NEXT", "COMPLETED"},
      {20, true, "BarFill2", "BarEmpty2", 0.9f, 1.0f, "90%", "100%", "GET", "Unlock New Weapons"},
      {21, false, "BarFill1", "BarEmpty1", 0.0f, 0.0f, "0%", "0%", "NEXT", "COMPLETED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // Each case needs its own load, because the level is taken from the preferences when the scene
    // loads.
    GameHarness run{{ShippedContentPath()}};
    run.Prefs().SetInt("LevelNumber", c.level);
    run.LoadScene();
    run.Tick();
    Win::ShowPanel({});
    Win& panel = Win::Panel();
    EXPECT_EQ(panel.leveltext->text, "LEVEL " + std::to_string(c.level));
    EXPECT_EQ(panel.GetText->text, c.caption);
    EXPECT_EQ(panel.Title->text, c.title);
    EXPECT_EQ(panel.poison->ActiveSelf(), c.bar);
    EXPECT_EQ(panel.face->ActiveSelf(), !c.bar);
    // After level 20 the bar's pictures are left as the scene gives them.
    EXPECT_EQ(panel.poison_Color->sprite->name, c.fillSprite);
    EXPECT_EQ(panel.poison_Color->GetNode().Parent()->GetComponent<engine::Image>()->sprite->name, c.emptySprite);
    // Without a bar, the fill and percentage columns of the row are not checked.
    if (!c.bar) continue;
    EXPECT_NEAR(panel.poison_Color->fillAmount, c.initial, 1e-5f);
    EXPECT_EQ(panel.fenshu->text, c.initialPercent);
    run.RunSeconds(0.4);  // still in the 0.5 s delay
    EXPECT_NEAR(panel.poison_Color->fillAmount, c.initial, 1e-5f);
    // This makes 1.6 s in all, just past the 0.5 s delay and the 1 s fill.
    run.RunSeconds(1.2);
    EXPECT_NEAR(panel.poison_Color->fillAmount, c.end, 1e-5f);
    EXPECT_EQ(panel.fenshu->text, c.finalPercent);
  }
}

TEST_F(WinPanelTest, PercentageCountsUpWithTheFill) {
  Begin(1);
  Win::ShowPanel({});
  game.RunSeconds(1.0);  // halfway through the 1 s fill after its delay
  const float fill = Fill();
  // The two bounds make sure the fill is caught in motion, so that the percentage is compared with
  // a value between its ends.
  ASSERT_GT(fill, 0.0f);
  ASSERT_LT(fill, 0.1f);
  // The cast drops the fraction, so a fill of 0.057 reads "5%" and not "6%".
  EXPECT_EQ(Percent(), std::to_string(static_cast<int>(fill * 100.0f)) + "%");
}

// The empty bar's picture holds the weapon it unlocks above its track; the
// fill must lie over that track, at the bottom of the empty bar.
TEST_F(WinPanelTest, FillLiesOverTheTrackAtTheFootOfTheEmptyBar) {
  Begin(1);
  Win::ShowPanel({});
  const engine::Image& fill = *Panel().poison_Color;
  engine::Node& barNode = *fill.GetNode().Parent();
  const engine::Image& bar = *barNode.GetComponent<engine::Image>();
  const engine::UiRect barRect = barNode.GetComponent<engine::RectTransform>()->Rect();
  const engine::UiRect fillRect = fill.GetNode().GetComponent<engine::RectTransform>()->Rect();
  // The fill's local position plus its rectangle's lower corner gives that corner in the bar's own
  // coordinates, where it can be compared with barRect.min.
  const engine::Vec2 fillMin = engine::Vec2(fill.GetNode().LocalPosition()) + fillRect.min;
  EXPECT_NEAR(fillMin.x, barRect.min.x, 0.5f);
  EXPECT_NEAR(fillMin.y, barRect.min.y, 0.5f);
  EXPECT_NEAR(fillRect.size.x, barRect.size.x, 0.5f);
  // Interface units per sprite pixel, taken from the empty bar. A bar of 200 pixels drawn 100
  // units high gives 0.5, and a fill of 60 pixels must then be 30 units high. Both pictures have
  // to share one scale for the fill to match the track.
  const float pixelsToUnits = barRect.size.y / static_cast<float>(bar.sprite->height);
  EXPECT_NEAR(fillRect.size.y, fill.sprite->height * pixelsToUnits, 0.5f);
  EXPECT_LT(fill.sprite->height, bar.sprite->height) << "room above the track for the weapon";
}

TEST_F(WinPanelTest, StarsCountTheThrowsLeftAgainstTheLevelsThresholds) {
  Begin(1);
  LevelController& controller = *LevelManager::Instance()->levelController;
  // The thresholds belong to the loaded level's controller, so they are set after Begin.
  controller.star3Num = 2;
  controller.star2Num = 1;
  weaponControl& icons = *MainPanel::Panel().weaponControl;
  // The expected stars below rely on starting with exactly two throws.
  ASSERT_EQ(icons.GetWeaponNum(), 2);
  // Two throws left reach star3Num and give 3 stars, one reaches star2Num and gives 2, and none
  // still gives 1.
  for (int expected : {3, 2, 1}) {
    // The panel is shown again without being hidden in between, so stars lit by the previous round
    // have to go dark again.
    Win::ShowPanel({});
    game.RunSeconds(1.5);  // the stars light one by one
    EXPECT_EQ(LitStars(), expected) << icons.GetWeaponNum() << " throws left";
    // Uses up one throw, so the next round is judged with one fewer.
    icons.Shoot();
  }
}

TEST_F(WinPanelTest, StarsLightOneByOneEachWithARisingDingAfterTheSting) {
  Begin(1);
  Win::ShowPanel({});
  EXPECT_EQ(LitStars(), 0);
  // The sting is the newest voice right after showing, before any star has sounded.
  EXPECT_EQ(game.Audio().Voices().back().clip, "win");
  // Stops one star interval short of 0.05 s after the first star. Each pass below adds one
  // interval, so each check falls 0.05 s after a star is due.
  game.RunSeconds(Win::kFirstStarSeconds - Win::kStarSeconds + 0.05);
  for (int lit : {1, 2, 3}) {
    game.RunSeconds(Win::kStarSeconds);
    EXPECT_EQ(LitStars(), lit);
  }
  std::vector<std::string> dings;
  for (const auto& voice : game.Audio().Voices()) {
    // Searching backwards from position 0 matches only at the start of the name, which leaves out
    // the sting and other sounds.
    if (voice.clip.rfind("star", 0) == 0) dings.push_back(voice.clip);
  }
  EXPECT_EQ(dings, (std::vector<std::string>{"star1", "star2", "star3"}));
}

TEST_F(WinPanelTest, TheRewardIsStoredAtOnceAndTheCounterCountsUpAsTheCoinsLand) {
  Begin(1);
  const CoinWallet& wallet = *CoinWallet::Instance();
  // Reads the text afresh through its path at each call, so it gives the current number and not a
  // copy from the start.
  const auto counter = [this] { return game.World().FindNode("Main/UI/MainPanel/Coin/Num")->GetComponent<engine::Text>()->text; };
  Win::ShowPanel({});  // two throws left on level 1: three stars
  // The default of -1 tells a total that was never stored from a stored 0.
  EXPECT_EQ(game.Prefs().GetInt("CoinTotal", -1), 30);
  EXPECT_EQ(counter(), "0");
  bool countedUp = false;
  for (int frame = 0; frame < 240; ++frame) {
    game.Tick();
    // Stays true once a value strictly between 0 and 30 has been seen. A jump from 0 straight to
    // 30 would leave it false.
    countedUp = countedUp || (wallet.Shown() > 0 && wallet.Shown() < 30);
  }
  EXPECT_TRUE(countedUp) << "the counter jumped instead of counting the coins";
  EXPECT_EQ(counter(), "30");
  EXPECT_EQ(game.World().FindNode("Main/UI/Win/Coin/CoinNum")->GetComponent<engine::Text>()->text, "30");
}

TEST_F(WinPanelTest, LeavingThePanelBeforeTheCoinsFlyShowsTheWholeTotal) {
  Begin(1);
  Win::ShowPanel({});
  // Half a second is still before the coins set off, so the counter has had no chance to count up
  // by itself.
  game.RunSeconds(0.5);
  ASSERT_TRUE(engine::ClickButtonAt(game.World(), "Main/UI/Win/Btn/Btn"));
  game.Tick();
  EXPECT_EQ(CoinWallet::Instance()->Shown(), 30);
  EXPECT_EQ(game.Prefs().GetInt("CoinTotal", -1), 30);
}

TEST_F(WinPanelTest, StoredTotalsAreReadSafelyAndNeverWrapRound) {
  // Each pair is the stored total and the total after a reward of 30. In the last row the sum
  // would pass the largest int by 25, so the total stops at the limit.
  const std::tuple<int, int> cases[] = {
      {-40, 30},                                   // a damaged negative total counts as none
      {1000, 1030},
      {std::numeric_limits<int>::max() - 5, std::numeric_limits<int>::max()},
  };
  for (const auto& [stored, after] : cases) {
    GameHarness run{{ShippedContentPath()}};
    run.Prefs().SetInt("CoinTotal", stored);
    run.Prefs().SetInt("LevelNumber", 1);
    run.LoadScene();
    run.Tick();
    Win::ShowPanel({});
    EXPECT_EQ(run.Prefs().GetInt("CoinTotal"), after) << stored;
    // Long enough for the coins to land, so the counter can be compared with the stored total.
    run.RunSeconds(4.0);
    EXPECT_EQ(CoinWallet::Instance()->Shown(), after) << stored;
  }
}

TEST_F(WinPanelTest, ContentShrinksOnlyOnScreensWiderThanTheReference) {
  Begin(1);
  // The reference is 750 by 1334, a ratio of 0.5622. A screen of 1536 by 2048 has the ratio 0.75,
  // and 0.5622 / 0.75 gives 0.7496. At 1080 by 2340 the ratio is only 0.46, so the scale stays 1
  // although the screen has more pixels.
  const std::tuple<int, int, float> cases[] = {
      {750, 1334, 1.0f}, {1080, 2340, 1.0f}, {1536, 2048, 0.7496f}, {1334, 1334, 0.5622f}};
  for (const auto& [w, h, scale] : cases) {
    game.World().SetScreenSize(w, h);
    // Shown after the size is set, so that the fit is worked out for the new screen.
    Win::ShowPanel({});
    game.RunSeconds(0.5);  // the fitted scale is where the entrance's pop comes to rest
    const engine::Vec3 s = Panel().GetNode().Find("scale")->LocalScale();
    EXPECT_NEAR(s.x, scale, 1e-3f) << w << "x" << h;
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.x, s.z);
  }
}

TEST_F(WinPanelTest, ShowingAgainRestartsTheBarFromItsInitialFill) {
  // Level 4 fills from 0.3 to 0.4.
  Begin(4);
  Win::ShowPanel({});
  // Half of the fill is done by now, about 0.35, so a restart must visibly go back.
  game.RunSeconds(1.0);
  ASSERT_GT(Fill(), 0.3f);
  Win::ShowPanel({});
  EXPECT_NEAR(Fill(), 0.3f, 1e-5f);
  EXPECT_EQ(Percent(), "30%");
  game.RunSeconds(0.4);  // the earlier tween would have gone on filling
  EXPECT_NEAR(Fill(), 0.3f, 1e-5f);
  // With the 0.4 s before, 1.6 s have passed since the second showing, which covers the whole
  // delay and fill.
  game.RunSeconds(1.2);
  EXPECT_NEAR(Fill(), 0.4f, 1e-5f);
}

TEST_F(WinPanelTest, EachButtonAdvancesExactlyOneLevelAndHidesThePanel) {
  for (const char* path : {"Main/UI/Win/Btn/Btn", "Main/UI/Win/Skip"}) {
    SCOPED_TRACE(path);
    // A click moves the stored level on, so each button starts from its own load at level 5.
    GameHarness run{{ShippedContentPath()}};
    run.Prefs().SetInt("LevelNumber", 5);
    run.LoadScene();
    run.Tick();
    Win::ShowPanel({});
    ASSERT_TRUE(engine::ClickButtonAt(run.World(), path));
    // A click handled twice would give 7 here.
    EXPECT_EQ(LevelManager::Instance()->Levelnum, 6);
    EXPECT_EQ(run.Prefs().GetInt("LevelNumber"), 6);
    EXPECT_FALSE(Win::Panel().GetNode().ActiveSelf());
    // The event names the level just passed, 5, and not the one that follows.
    EXPECT_EQ(run.Log().Count("Progression_Complete:Level5"), 1);
  }
}

TEST_F(WinPanelTest, HiddenFromLoadUntilShown) {
  Begin(1);
  EXPECT_FALSE(Panel().GetNode().ActiveSelf());
  EXPECT_FALSE(Panel().isShowIng);
  // A button on a hidden panel cannot be clicked: the call returns false and the level below stays
  // at 1.
  EXPECT_FALSE(engine::ClickButtonAt(game.World(), "Main/UI/Win/Btn/Btn"));
  EXPECT_EQ(LevelManager::Instance()->Levelnum, 1);
}

}  // namespace
}  // namespace game

// The settings fold-out of the shipped scene: the main button folds the
// vibration and music buttons out and in; the vibration button switches
// vibration and shows its off mark.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/node.h"
#include "engine/platform/recording_haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_input_system.h"
#include "game/audio/setting.h"
#include "game/audio/vibrator_manager.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::GameHarness;
using testing::ShippedContentPath;

constexpr const char* kMainButton = "Main/UI/Setting";
constexpr const char* kVibrationButton = "Main/UI/Setting/vib";

class SettingsFoldOutTest : public ::testing::Test {
 protected:
  // Called by each test rather than from SetUp, so that a test can store preferences before the
  // scene loads.
  void Begin() {
    game.LoadScene();
    game.Tick();
  }
  engine::Node& Panel() { return setting::Panel().GetNode(); }
  engine::Node& Vibration() { return *Panel().Child(0); }
  engine::Node& Music() { return *Panel().Child(1); }
  // True only when both buttons are in the given state; with one on and one off it is false for
  // either argument.
  bool ButtonsEnabled(bool enabled) {
    return Vibration().GetComponent<engine::Button>()->Enabled() == enabled &&
           Music().GetComponent<engine::Button>()->Enabled() == enabled;
  }
  // No turn left: the closed buttons stand upside down.
  static bool Upright(const engine::Node& node) {
    // The dot product is the cosine of half the angle between the rotations, so a half turn gives
    // 0 and the limit allows about 1.6 degrees. The absolute value is needed because a quaternion
    // and its negative are the same rotation.
    return std::abs(glm::dot(node.LocalRotation(), engine::IdentityQuat())) > 0.9999f;
  }
  bool OffMarkShown() { return Vibration().Child(0)->ActiveSelf(); }
  // A failed ASSERT here returns from this helper only; the test that called it runs on.
  void ClickMain() { ASSERT_TRUE(engine::ClickButtonAt(game.World(), kMainButton)); }
  // Counts every request recorded so far, not those since the last click.
  int Pulses() { return static_cast<int>(game.Haptics().Requests().size()); }

  GameHarness game{{ShippedContentPath()}};
};

TEST_F(SettingsFoldOutTest, StartsClosedAndInvisibleThenOpensInHalfASecond) {
  Begin();
  EXPECT_FALSE(Upright(Vibration()));
  EXPECT_EQ(Vibration().LocalScale(), engine::Vec3(0.0f));
  EXPECT_EQ(Music().LocalScale(), engine::Vec3(0.0f));
  EXPECT_TRUE(ButtonsEnabled(true));  // enabled, though nothing shows, before the first close
  ClickMain();
  EXPECT_TRUE(setting::Panel().iszk);
  // A little over the half second, so the last frame of the opening has surely run.
  game.RunSeconds(0.55);
  EXPECT_NEAR(Vibration().LocalScale().x, 1.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(Vibration().LocalPosition(), engine::Vec3(0.0f, -60.0f, 0.0f)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(Music().LocalPosition(), engine::Vec3(-5.0f, -120.0f, 0.0f)), 0.0f, 1e-3f);
  EXPECT_TRUE(Upright(Vibration()));
  EXPECT_TRUE(Upright(Music()));
  EXPECT_TRUE(ButtonsEnabled(true));
}

TEST_F(SettingsFoldOutTest, ClosingFullyTakesHalfASecondAndLeavesTheButtonsDisabled) {
  Begin();
  ClickMain();
  game.RunSeconds(0.6);
  ClickMain();
  EXPECT_FALSE(setting::Panel().iszk);
  // No tick has run since the click, so the buttons must be disabled by the click itself and not
  // at the end of the closing.
  EXPECT_TRUE(ButtonsEnabled(false));
  EXPECT_FALSE(engine::ClickButtonAt(game.World(), kVibrationButton));
  // 0.45 s is just short of the half second, so something still shows; the next 0.1 s passes the
  // end.
  game.RunSeconds(0.45);
  EXPECT_GT(Vibration().LocalScale().x, 0.0f);
  game.RunSeconds(0.1);
  EXPECT_EQ(Vibration().LocalScale(), engine::Vec3(0.0f));
  EXPECT_NEAR(glm::length(Music().LocalPosition()), 0.0f, 1e-4f);
}

TEST_F(SettingsFoldOutTest, ReversingMidwayClosesFromWhereItStandsInProportionalTime) {
  Begin();
  ClickMain();
  game.RunSeconds(0.25);
  // The scale reached so far measures how far the opening got. The bounds below make sure it was
  // caught midway, and keep the wait of closing - 0.05 positive.
  const float s = Vibration().LocalScale().x;
  ASSERT_GT(s, 0.2f);
  ASSERT_LT(s, 0.95f);
  ClickMain();
  EXPECT_TRUE(ButtonsEnabled(false));  // at once
  // A full close takes 0.5 s, so a scale of 0.6 should need 0.3 s: still showing at 0.25 s, gone
  // at 0.35 s.
  const double closing = s * 0.5;
  game.RunSeconds(closing - 0.05);
  EXPECT_GT(Vibration().LocalScale().x, 0.0f);
  EXPECT_LT(Vibration().LocalScale().x, s);
  game.RunSeconds(0.1);
  EXPECT_EQ(Vibration().LocalScale(), engine::Vec3(0.0f));
  game.RunSeconds(1.0);  // the interrupted opening never completes to enable them
  EXPECT_TRUE(ButtonsEnabled(false));
}

TEST_F(SettingsFoldOutTest, MainButtonPulsesOnEveryClickWhileVibrationIsOn) {
  Begin();
  for (int click = 1; click <= 3; ++click) {
    ClickMain();
    EXPECT_EQ(Pulses(), click);
    EXPECT_EQ(game.Haptics().Requests().back().kind, engine::HapticKind::Selection);
  }
}

TEST_F(SettingsFoldOutTest, SwitchingVibrationOffShowsTheMarkWithoutAPulse) {
  Begin();
  ASSERT_FALSE(OffMarkShown());
  ASSERT_TRUE(engine::ClickButtonAt(game.World(), kVibrationButton));
  EXPECT_FALSE(VibratorManager::VibratorEnable());
  EXPECT_EQ(game.Prefs().GetInt("VibratorEnable"), 0);
  EXPECT_TRUE(OffMarkShown());
  EXPECT_EQ(Pulses(), 0);
  // The main button, which pulses while vibration is on, must now stay silent too.
  ClickMain();
  EXPECT_EQ(Pulses(), 0);
}

TEST_F(SettingsFoldOutTest, StoredOffShowsTheMarkFromTheStartAndOneClickSwitchesOnWithOnePulse) {
  // Stored before Begin, so the scene already finds the setting when it loads.
  game.Prefs().SetInt("VibratorEnable", 0);
  Begin();
  EXPECT_TRUE(OffMarkShown());
  ASSERT_TRUE(engine::ClickButtonAt(game.World(), kVibrationButton));
  EXPECT_TRUE(VibratorManager::VibratorEnable());
  EXPECT_FALSE(OffMarkShown());
  // Has to stop the test on a mismatch, since the next line reads the first request.
  ASSERT_EQ(Pulses(), 1);
  EXPECT_EQ(game.Haptics().Requests()[0].kind, engine::HapticKind::Selection);
}

}  // namespace
}  // namespace game

/*
 * Checks the vibration setting and how it decides whether a haptic request goes out. No scene is
 * loaded: the tests call the static VibratorManager directly, and the harness records the requests
 * so they can be counted and inspected. The closing test needs no harness, as it depends only on
 * the device model.
 */
#include <gtest/gtest.h>

#include "engine/platform/platform_info.h"
#include "game/audio/vibrator_manager.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::GameHarness;
using testing::ShippedContentPath;
using Request = engine::RecordingHaptics::Request;

class VibrationTest : public ::testing::Test {
 protected:
  int Pulses() { return static_cast<int>(game.Haptics().Requests().size()); }
  GameHarness game{{ShippedContentPath()}};
};

TEST_F(VibrationTest, FirstRunIsOnAndWritesNothingUntilSwitched) {
  EXPECT_TRUE(VibratorManager::VibratorEnable());
  // Reading the default leaves the preferences untouched, whereas loading the scene does store the
  // sound setting.
  EXPECT_FALSE(game.Prefs().HasKey("VibratorEnable"));
  VibratorManager::Trigger(engine::HapticKind::Selection);
  ASSERT_EQ(Pulses(), 1);
  EXPECT_EQ(game.Haptics().Requests()[0].kind, engine::HapticKind::Selection);
}

TEST_F(VibrationTest, StoredOffMeansNoPulse) {
  // A value of 3 is not zero but still counts as off.
  game.Prefs().SetInt("VibratorEnable", 3);
  EXPECT_FALSE(VibratorManager::VibratorEnable());
  VibratorManager::Trigger(engine::HapticKind::Warning);
  EXPECT_EQ(Pulses(), 0);
}

TEST_F(VibrationTest, ToggleClickPulsesOnlyWhenSwitchedOn) {
  VibratorManager::Switch();  // on -> off
  VibratorManager::Trigger(engine::HapticKind::Selection);
  EXPECT_EQ(Pulses(), 0);
  EXPECT_EQ(game.Prefs().GetInt("VibratorEnable"), 0);
  VibratorManager::Switch();  // off -> on
  VibratorManager::Trigger(engine::HapticKind::Selection);
  // The total is 1 after one Trigger in each state, so Switch sends no pulse of its own.
  EXPECT_EQ(Pulses(), 1);
  EXPECT_EQ(game.Prefs().GetInt("VibratorEnable"), 1);
}

TEST_F(VibrationTest, UpdateTriggerPlaysAtMostOncePerInterval) {
  std::vector<int> pulseFrames;
  for (int frame = 0; frame < 120; ++frame) {
    // Comparing the count before and after the call shows on which frames a pulse went out.
    const int before = Pulses();
    VibratorManager::UpdateTrigger(engine::HapticKind::LightImpact, 0.5f);
    if (Pulses() > before) pulseFrames.push_back(frame);
    game.Tick();
  }
  // Three pulses give at least two gaps to compare; with fewer than two the loop would pass
  // without checking anything. The limit of 29 is one frame less than 0.5 s at 60 frames a second.
  ASSERT_GE(pulseFrames.size(), 3u);
  for (std::size_t i = 1; i < pulseFrames.size(); ++i) EXPECT_GE(pulseFrames[i] - pulseFrames[i - 1], 29);
}

TEST_F(VibrationTest, BackendErrorIsLoggedAndTheGameGoesOn) {
  game.Haptics().FailWith("no haptic engine");
  VibratorManager::Trigger(engine::HapticKind::MediumImpact);
  EXPECT_TRUE(game.Log().Contains("Error:no haptic engine"));
}

TEST_F(VibrationTest, BindEventTellsOnlyTheNewSubscriber) {
  struct Listener {
    std::vector<bool> heard;
    void OnSwitch(bool on) { heard.push_back(on); }
  } first, second;
  VibratorManager::BindEvent(&first, &Listener::OnSwitch);
  VibratorManager::BindEvent(&second, &Listener::OnSwitch);
  // Still a single entry after the second binding, unlike AudioManager, where a new binding calls
  // earlier subscribers again.
  EXPECT_EQ(first.heard, (std::vector<bool>{true}));
  EXPECT_EQ(second.heard, (std::vector<bool>{true}));
  VibratorManager::Switch();
  EXPECT_EQ(first.heard, (std::vector<bool>{true, false}));
}

TEST(VibratorDevice, PadsAndPodsAreRecognisedCaseSensitively) {
  // The number after "iPad" and the word after "iPod" show that the whole model string need not
  // match, while "ipad" shows that case matters.
  const std::pair<const char*, bool> cases[] = {{"iPad8,1", true}, {"iPod touch", true}, {"iPhone", false},
                                                {"ipad", false}, {"Desktop", false}};
  for (const auto& [model, expected] : cases) {
    engine::PlatformInfo::SetDeviceModel(model);
    EXPECT_EQ(VibratorManager::IsiPadOriPod(), expected) << model;
  }
  // There is no fixture to reset the static model here. The loop uses EXPECT, so a failed case
  // still reaches this line.
  engine::PlatformInfo::SetDeviceModel("");
}

}  // namespace
}  // namespace game

// The sound toggle on the shipped settings fold-out's music button, and the
// vibration toggle button on a small fixture scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/platform_info.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_input_system.h"
#include "game/audio/audio_manager.h"
#include "game/audio/vibrator_manager.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::FixturePath;
using testing::GameHarness;
using testing::ShippedContentPath;

std::string SpriteOf(engine::World& world, const char* path) {
  const auto* image = world.FindNode(path)->GetComponent<engine::Image>();
  return image->sprite ? image->sprite->name : "<none>";
}

constexpr const char* kMusicButton = "Main/UI/Setting/Music";

TEST(SoundToggleButton, EachClickFlipsSoundAndShowsItsSprite) {
  GameHarness game{{ShippedContentPath()}};
  game.LoadScene();
  game.Tick();
  // Nothing is stored beforehand, so sound starts on and the first click turns it off. The third
  // click shows that the toggle keeps alternating.
  const std::pair<bool, const char*> clicks[] = {{false, "MusicOff"}, {true, "MusicOn"}, {false, "MusicOff"}};
  for (const auto& [on, sprite] : clicks) {
    ASSERT_TRUE(engine::ClickButtonAt(game.World(), kMusicButton));
    EXPECT_EQ(AudioManager::SoundOn(), on);
    EXPECT_EQ(game.Prefs().GetInt("SoundOn"), on ? 1 : 0);
    EXPECT_EQ(SpriteOf(game.World(), kMusicButton), sprite);
  }
}

TEST(SoundToggleButton, ShowsTheSceneSpriteUntilTheFirstClickEvenWhenSoundStartsOff) {
  GameHarness game{{ShippedContentPath()}};
  game.Prefs().SetInt("SoundOn", 0);
  game.LoadScene();
  game.Tick();
  // Sound is off here, yet the button still shows the scene's own sprite. The click takes the
  // stored 0 to 1, so the sprite stays the same and only now agrees with the state.
  EXPECT_EQ(SpriteOf(game.World(), kMusicButton), "MusicOn");
  ASSERT_TRUE(engine::ClickButtonAt(game.World(), kMusicButton));
  EXPECT_TRUE(AudioManager::SoundOn());
  EXPECT_EQ(SpriteOf(game.World(), kMusicButton), "MusicOn");
}

class VibrationToggleButtonTest : public ::testing::Test {
 protected:
  static constexpr const char* kButton = "ToggleButtons/UI/Vibration";
  // The device model is static and outlives the harness, so a pad model left set would hide the
  // button in later tests. TearDown also runs after a failed ASSERT.
  void TearDown() override { engine::PlatformInfo::SetDeviceModel(""); }
  // Called by the test instead of a SetUp, because tests that need a stored value or device model
  // first build their own harness. The tick gives the button its first frame, when it replaces the
  // scene's sprite.
  void Load() {
    game.LoadScene("Scenes/ToggleButtons");
    game.Tick();
  }
  std::string Sprite() { return SpriteOf(game.World(), kButton); }
  int Pulses() { return static_cast<int>(game.Haptics().Requests().size()); }

  GameHarness game{{FixturePath("panels"), ShippedContentPath()}};
};

TEST_F(VibrationToggleButtonTest, ShowsTheStoredStateFromItsFirstFrame) {
  for (const auto& [stored, sprite] : {std::pair{1, "VibrationOn"}, std::pair{0, "VibrationOff"}}) {
    // A fresh harness for each case lets the value be stored before the scene loads.
    GameHarness run{{FixturePath("panels"), ShippedContentPath()}};
    run.Prefs().SetInt("VibratorEnable", stored);
    run.LoadScene("Scenes/ToggleButtons");
    EXPECT_EQ(SpriteOf(run.World(), kButton), "OffMark");  // until its first frame
    run.Tick();
    EXPECT_EQ(SpriteOf(run.World(), kButton), sprite);
  }
}

TEST_F(VibrationToggleButtonTest, ClickSwitchesAndPulsesOnlyWhenSwitchedOn) {
  Load();
  // With nothing stored vibration starts on, so this click switches it off, and without a pulse.
  ASSERT_TRUE(engine::ClickButtonAt(game.World(), kButton));
  EXPECT_FALSE(VibratorManager::VibratorEnable());
  EXPECT_EQ(Sprite(), "VibrationOff");
  EXPECT_EQ(Pulses(), 0);
  ASSERT_TRUE(engine::ClickButtonAt(game.World(), kButton));
  EXPECT_TRUE(VibratorManager::VibratorEnable());
  EXPECT_EQ(Sprite(), "VibrationOn");
  // ASSERT, because the next line indexes the first request and must not run on an empty list.
  ASSERT_EQ(Pulses(), 1);
  EXPECT_EQ(game.Haptics().Requests()[0].kind, engine::HapticKind::Selection);
}

TEST_F(VibrationToggleButtonTest, HidesItselfOnAniPadOrAniPod) {
  for (const char* model : {"iPad13,4", "iPod9,1"}) {
    engine::PlatformInfo::SetDeviceModel(model);
    GameHarness run{{FixturePath("panels"), ShippedContentPath()}};
    run.LoadScene("Scenes/ToggleButtons");
    run.Tick();
    EXPECT_FALSE(run.World().FindNode(kButton)->ActiveSelf()) << model;
    // The scene's placeholder sprite is still there after a tick, so the button hid without
    // showing the stored state.
    EXPECT_EQ(SpriteOf(run.World(), kButton), "OffMark") << model;
    VibratorManager::Switch();  // the switch itself still works
    EXPECT_FALSE(VibratorManager::VibratorEnable()) << model;
  }
}

}  // namespace
}  // namespace game

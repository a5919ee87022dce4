#include <gtest/gtest.h>

#include "game/audio/audio_manager.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::GameHarness;
using testing::ShippedContentPath;

class SoundSwitchTest : public ::testing::Test {
 protected:
  float SfxVolume() { return SFXManager::Instance()->audiosource->Volume(); }
  float BgmVolume() { return BGMManager::Instance()->audiosource->Volume(); }
  GameHarness game{{ShippedContentPath()}};
};

TEST_F(SoundSwitchTest, FirstStartIsOnAndStoresIt) {
  game.LoadScene();
  EXPECT_TRUE(AudioManager::SoundOn());
  EXPECT_EQ(game.Prefs().GetInt("SoundOn", -1), 1);
  EXPECT_FLOAT_EQ(SfxVolume(), 1.0f);
  EXPECT_FLOAT_EQ(BgmVolume(), 1.0f);
}

TEST_F(SoundSwitchTest, AnyStoredValueButOneStartsSilentAndIsRewrittenToZero) {
  for (int stored : {0, 2, -1}) {
    GameHarness run{{ShippedContentPath()}};
    run.Prefs().SetInt("SoundOn", stored);
    run.LoadScene();
    EXPECT_FALSE(AudioManager::SoundOn()) << stored;
    EXPECT_EQ(run.Prefs().GetInt("SoundOn", -1), 0);
    EXPECT_FLOAT_EQ(SFXManager::Instance()->audiosource->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(BGMManager::Instance()->audiosource->Volume(), 0.0f);
  }
}

TEST_F(SoundSwitchTest, SilentLoopStillRunsAndSwitchingOnMakesItAudible) {
  game.Prefs().SetInt("SoundOn", 0);
  game.LoadScene();
  AudioManager::PlayBgm(0);
  ASSERT_EQ(game.Audio().Playing().size(), 1u);
  EXPECT_FLOAT_EQ(game.Audio().Playing()[0].volume, 0.0f);
  AudioManager::Switch();
  EXPECT_FLOAT_EQ(game.Audio().Playing()[0].volume, 1.0f);
}

TEST_F(SoundSwitchTest, SwitchTwiceReturnsAndTellsSubscribersEachTime) {
  game.LoadScene();
  std::vector<bool> heard;
  AudioManager::BindEvent([&heard](bool on) { heard.push_back(on); });
  AudioManager::Switch();
  AudioManager::Switch();
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(game.Prefs().GetInt("SoundOn"), 1);
}

TEST_F(SoundSwitchTest, BindEventTellsEverySubscriberTheCurrentState) {
  game.LoadScene();
  int first = 0;
  int second = 0;
  AudioManager::BindEvent([&first](bool) { ++first; });
  AudioManager::BindEvent([&second](bool) { ++second; });
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

TEST_F(SoundSwitchTest, EffectIndexOutsideTheListPlaysNothing) {
  game.LoadScene();
  AudioManager::PlaySFX(6);
  AudioManager::PlaySFX(-1);
  AudioManager::PlayBgm(1);
  EXPECT_TRUE(game.Audio().Voices().empty());
  AudioManager::PlaySFX(1);
  ASSERT_EQ(game.Audio().Voices().size(), 1u);
  EXPECT_EQ(game.Audio().Voices()[0].clip, "ricochet");
}

TEST_F(SoundSwitchTest, StopBgmStopsWhateverPlaysAndLogsTheIndexedName) {
  game.LoadScene();
  AudioManager::PlayBgm(0);
  AudioManager::PlayBgm(0);  // a new projectile restarts the loop
  AudioManager::StopBgm(0);
  EXPECT_TRUE(game.Audio().Playing().empty());
  EXPECT_EQ(game.Log().Count("AudioManager:PlayBgmflight"), 2);
  EXPECT_EQ(game.Log().Count("AudioManager:StopBgmflight"), 1);
}

}  // namespace
}  // namespace game

/*
 * Checks how the stored sound setting becomes the state at scene load, and how switching it
 * reaches the volumes, voices already playing, the preferences and subscribers. The tests write
 * any stored value before LoadScene, because loading reads it and writes it back as 0 or 1. They
 * then call the static AudioManager and read the outcome from the harness's audio backend,
 * preferences and log. Index handling for effects and music is covered at the end.
 */
#include <gtest/gtest.h>

#include "game/audio/audio_manager.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::GameHarness;
using testing::ShippedContentPath;

class SoundSwitchTest : public ::testing::Test {
 protected:
  // Goes through the manager's instance, so use it only after the scene has loaded.
  float SfxVolume() { return SFXManager::Instance()->audiosource->Volume(); }
  float BgmVolume() { return BGMManager::Instance()->audiosource->Volume(); }
  GameHarness game{{ShippedContentPath()}};
};

TEST_F(SoundSwitchTest, FirstStartIsOnAndStoresIt) {
  game.LoadScene();
  EXPECT_TRUE(AudioManager::SoundOn());
  // The fallback of -1 tells a missing key from a stored value, so reading 1 proves that loading
  // wrote it.
  EXPECT_EQ(game.Prefs().GetInt("SoundOn", -1), 1);
  EXPECT_FLOAT_EQ(SfxVolume(), 1.0f);
  EXPECT_FLOAT_EQ(BgmVolume(), 1.0f);
}

TEST_F(SoundSwitchTest, AnyStoredValueButOneStartsSilentAndIsRewrittenToZero) {
  // Only 1 means on: 2 and -1 are not zero, yet they also start silent and become 0.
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
  // No tick has run, so the scene's own music has not started and this loop is the sole voice, at
  // index 0.
  ASSERT_EQ(game.Audio().Playing().size(), 1u);
  EXPECT_FLOAT_EQ(game.Audio().Playing()[0].volume, 0.0f);
  AudioManager::Switch();
  EXPECT_FLOAT_EQ(game.Audio().Playing()[0].volume, 1.0f);
}

// The music loop of the main scene: from the first frame, quieter than the
// effects, silent while sound is off and audible again at once when it is on.
TEST_F(SoundSwitchTest, MusicLoopsUnderTheEffectsAndFollowsTheSwitch) {
  for (const bool storedOn : {true, false}) {
    GameHarness run{{ShippedContentPath()}};
    run.Prefs().SetInt("SoundOn", storedOn ? 1 : 0);
    run.LoadScene();
    run.Tick();
    // Looks the voice up anew at each use, so every check sees the current volume. It returns the
    // pointer from Find, not the address of the loop's element, which may not outlive the
    // Playing() result.
    const auto music = [&run]() -> const engine::NullAudioBackend::Voice* {
      for (const auto& voice : run.Audio().Playing()) {
        if (voice.clip == "music") return run.Audio().Find(voice.id);
      }
      return nullptr;
    };
    ASSERT_NE(music(), nullptr) << storedOn;
    EXPECT_TRUE(music()->loop);
    // The starting volume, which two switches must restore. Stored on, it goes from audible to 0
    // and back; stored off, from 0 to somewhere below 0.5 and back to 0.
    const float on = storedOn ? music()->volume : 0.0f;
    EXPECT_EQ(music()->volume > 0.0f, storedOn);
    AudioManager::Switch();
    if (storedOn) {
      EXPECT_FLOAT_EQ(music()->volume, 0.0f);
    } else {
      EXPECT_GT(music()->volume, 0.0f);
      EXPECT_LT(music()->volume, 0.5f);
    }
    AudioManager::Switch();
    EXPECT_FLOAT_EQ(music()->volume, on);
  }
}

TEST_F(SoundSwitchTest, SwitchTwiceReturnsAndTellsSubscribersEachTime) {
  game.LoadScene();
  std::vector<bool> heard;
  AudioManager::BindEvent([&heard](bool on) { heard.push_back(on); });
  AudioManager::Switch();
  AudioManager::Switch();
  // Three entries from two switches: binding itself reports the current state, true, and the
  // switches add false and true.
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(game.Prefs().GetInt("SoundOn"), 1);
}

TEST_F(SoundSwitchTest, BindEventTellsEverySubscriberTheCurrentState) {
  game.LoadScene();
  int first = 0;
  int second = 0;
  AudioManager::BindEvent([&first](bool) { ++first; });
  AudioManager::BindEvent([&second](bool) { ++second; });
  // The first subscriber hears its own binding and the second one's; the second hears only its
  // own.
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

TEST_F(SoundSwitchTest, EffectIndexOutsideTheListPlaysNothing) {
  game.LoadScene();
  const std::size_t voices = game.Audio().Voices().size();
  // The list's size is the first index past its end, and -1 lies just below its start.
  AudioManager::PlaySFX(static_cast<int>(SFXManager::Instance()->clip_list.size()));
  AudioManager::PlaySFX(-1);
  AudioManager::PlayBgm(static_cast<int>(BGMManager::Instance()->bgm_clip_list.size()));
  EXPECT_EQ(game.Audio().Voices().size(), voices);
  // A valid index adds exactly one voice, so the silence above came from the indices and not from
  // dead audio.
  AudioManager::PlaySFX(1);
  ASSERT_EQ(game.Audio().Voices().size(), voices + 1);
  EXPECT_EQ(game.Audio().Voices().back().clip, "ricochet");
}

TEST_F(SoundSwitchTest, StopBgmStopsWhateverPlaysAndLogsTheIndexedName) {
  game.LoadScene();
  AudioManager::PlayBgm(0);
  AudioManager::PlayBgm(0);  // a new projectile restarts the loop
  AudioManager::StopBgm(0);
  // One stop is enough after two starts, because the second start replaced the first voice instead
  // of adding one.
  EXPECT_TRUE(game.Audio().Playing().empty());
  EXPECT_EQ(game.Log().Count("AudioManager:PlayBgmflight"), 2);
  EXPECT_EQ(game.Log().Count("AudioManager:StopBgmflight"), 1);
}

}  // namespace
}  // namespace game

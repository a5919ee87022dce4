// The SDL2_mixer backend, heard through SDL's disk audio driver, which
// writes the mixed output to a file instead of a sound card.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio_sdl/background_mixer.h"
#include "engine/audio_sdl/sdl_mixer_backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// A 440 Hz tone at 22.05 kHz mono, so playing it needs a rate and channel conversion.
std::shared_ptr<const AudioClip> Tone(double seconds) {
  const int rate = 22050;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(12000.0 * std::sin(2.0 * 3.14159265 * 440.0 * i / rate));
  }
  return std::make_shared<AudioClip>("tone", rate, 1, std::move(samples));
}

class DiskAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One file per process and test, so suites run side by side never share one.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    path_ = std::filesystem::temp_directory_path() /
            ("sdl_mixer_" + std::to_string(getpid()) + "_" + test + ".raw");
    std::filesystem::remove(path_);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
    mixer_ = SdlMixerBackend::TryOpen();
    if (!mixer_) GTEST_SKIP() << "SDL's disk audio driver is not available";
  }

  // Closes the fixture's own device, for a test that opens one of its own.
  void CloseFixtureDevice() { mixer_.reset(); }

  void TearDown() override {
    mixer_.reset();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(path_);
  }

  // Lets the device mix for a while, closes it and returns the loudest
  // sample written.
  int PeakHeard() {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    mixer_.reset();
    return PeakInFile();
  }

  int PeakInFile() {
    std::ifstream file(path_, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_GT(bytes.size(), 1000u) << "the disk driver wrote nothing";
    int peak = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      std::int16_t sample = 0;
      std::memcpy(&sample, &bytes[i], 2);
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
  }

  std::filesystem::path path_;
  std::unique_ptr<SdlMixerBackend> mixer_;
};

TEST_F(DiskAudioTest, APlayedClipIsHeard) {
  EXPECT_NE(mixer_->PlayVoice(Tone(0.2), 1.0f, false), kNoVoice);
  EXPECT_GT(PeakHeard(), 4000);
}

TEST_F(DiskAudioTest, AVoiceAtVolumeZeroStaysSilent) {
  EXPECT_NE(mixer_->PlayVoice(Tone(0.2), 0.0f, false), kNoVoice);
  EXPECT_EQ(PeakHeard(), 0);
}

TEST_F(DiskAudioTest, AStoppedLoopGoesQuietAndItsIdStaysDead) {
  const VoiceId loop = mixer_->PlayVoice(Tone(0.05), 1.0f, true);
  ASSERT_NE(loop, kNoVoice);
  EXPECT_EQ(mixer_->PlayingCount(), 1);
  mixer_->StopVoice(loop);
  mixer_->Update(0.016f);
  EXPECT_EQ(mixer_->PlayingCount(), 0);
  // The channel goes to the next voice, which the old id must not touch.
  const VoiceId next = mixer_->PlayVoice(Tone(0.05), 1.0f, true);
  EXPECT_NE(next, loop);
  mixer_->StopVoice(loop);
  EXPECT_EQ(mixer_->PlayingCount(), 1);
}

TEST_F(DiskAudioTest, AOneShotEndsByItself) {
  mixer_->PlayVoice(Tone(0.05), 1.0f, false);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  mixer_->Update(0.3f);
  EXPECT_EQ(mixer_->PlayingCount(), 0);
}

TEST_F(DiskAudioTest, ASoundPlayedWhileTheDeviceOpensInTheBackgroundIsHeard) {
  CloseFixtureDevice();
  std::filesystem::remove(path_);
  {
    BackgroundMixer audio;  // the first call comes before the device has opened
    EXPECT_NE(audio.PlayVoice(Tone(0.2), 1.0f, false), kNoVoice);
    ASSERT_NE(audio.Device(), nullptr);
    EXPECT_EQ(audio.Device()->PlayingCount(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
  }
  EXPECT_GT(PeakInFile(), 4000);
}

TEST(BackgroundMixerOpen, WithoutADeviceItRunsSilentAndSaysSoOnce) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  {
    BackgroundMixer audio;
    audio.Update(0.016f);  // may come before the opening has failed
    // Played in silence, as the null backend plays: callers see no difference.
    const VoiceId voice = audio.PlayVoice(Tone(0.05), 1.0f, false);
    EXPECT_NE(voice, kNoVoice);
    audio.StopVoice(voice);
    audio.Update(0.016f);
    EXPECT_EQ(audio.Device(), nullptr);
  }
  EXPECT_EQ(log.Count("no audio device: running silent"), 1);
  unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlMixerBackendOpen, WithoutADeviceItReturnsNullAndSaysItRunsSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  EXPECT_EQ(SdlMixerBackend::TryOpen(), nullptr);
  EXPECT_EQ(log.Count("no audio device: running silent"), 1);
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine

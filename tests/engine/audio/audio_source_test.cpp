/*
 * Checks an AudioSource by running it in a real World and reading back what a NullAudioBackend
 * recorded. The fixture installs its backend as the current one, adds an AudioSystem to the world
 * and wakes one source on a node. The tests call the source, move time on with world ticks, then
 * compare the backend's voices and stops with what was asked. The last test works without the
 * fixture and covers only the choice of the current backend.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// An eighth of a second is exact in binary, so summed frames carry no rounding error and a clip
// ends on the expected tick.
constexpr float kFrame = 0.125f;

// A clip of `seconds` at 8 frames per second, so that frames of 1/8 s end it exactly.
std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds) {
  // The cast cuts off any part of a frame, so lengths should be multiples of 1/8 s: 0.5 s gives 4
  // samples, 0.25 s gives 2.
  return std::make_shared<const AudioClip>(name, 8, 1, std::vector<std::int16_t>(static_cast<int>(seconds * 8), 0));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStdout(false);
    AudioBackend::SetCurrent(&backend);
    world.AddSystem(std::make_unique<AudioSystem>(world));
    source = world.CreateNode("Music")->AddComponent<AudioSource>();
    // The node is active, so the source already awoke inside AddComponent, before it had a clip.
    // That is why each test begins with no voice recorded.
    source->clip = music;
  }
  void TearDown() override {
    // The current backend is shared by the whole process, while this one dies with the fixture, so
    // it must be uninstalled before the next test.
    AudioBackend::SetCurrent(nullptr);
    Log::SetStdout(true);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Tick(kFrame);
  }
  // Needs at least one recorded voice, since back() on an empty list is undefined.
  const NullAudioBackend::Voice& Last() const { return backend.Voices().back(); }

  NullAudioBackend backend;
  World world;
  AudioSource* source = nullptr;
  std::shared_ptr<const AudioClip> music = Clip("flight", 0.5);
  std::shared_ptr<const AudioClip> hit = Clip("hit", 0.25);
};

TEST_F(AudioSourceTest, PlayStartsTheClipWithTheSourcesVolumeAndLoop) {
  for (const bool loop : {false, true}) {
    source->loop = loop;
    source->SetVolume(0.75f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Last().clip, "flight");
    EXPECT_EQ(Last().startVolume, 0.75f);
    EXPECT_EQ(Last().loop, loop);
    source->Stop();
  }
}

TEST_F(AudioSourceTest, PlayWhilePlayingRestartsFromTheBeginning) {
  source->loop = true;
  source->Play();
  // The id is copied now because Last() will mean the new voice after the second Play.
  const VoiceId first = Last().id;
  Frames(3);
  EXPECT_FLOAT_EQ(source->Time(), 0.375f);
  source->Play();
  // A restart stops the old voice and begins a new one with its own id, so exactly one is left
  // playing.
  EXPECT_EQ(backend.Stops(), (std::vector<VoiceId>{first}));
  EXPECT_NE(Last().id, first);
  EXPECT_EQ(source->Time(), 0.0f);
  EXPECT_EQ(backend.Playing().size(), 1u);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndThePlayingClipAtTheCurrentVolume) {
  source->loop = true;
  source->Play();
  source->SetVolume(0.5f);
  source->PlayOneShot(hit);
  source->PlayOneShot(hit);
  const std::vector<NullAudioBackend::Voice> playing = backend.Playing();
  ASSERT_EQ(playing.size(), 3u);
  // Voices are listed in starting order: index 0 is the loop, 1 and 2 are the one-shots.
  for (int i : {1, 2}) {
    EXPECT_EQ(playing[i].clip, "hit");
    EXPECT_EQ(playing[i].startVolume, 0.5f);
    EXPECT_FALSE(playing[i].loop);
  }
  EXPECT_TRUE(backend.Stops().empty());
}

TEST_F(AudioSourceTest, VolumeFollowsOnEveryPlayingVoiceAtOnce) {
  source->loop = true;
  source->Play();
  source->PlayOneShot(hit);
  source->SetVolume(0.0f);
  for (const auto& voice : backend.Playing()) EXPECT_EQ(voice.volume, 0.0f) << voice.clip;
  // Two frames make 0.25 s, the whole length of "hit".
  Frames(2);  // the one-shot ends while silent
  source->SetVolume(1.0f);
  ASSERT_EQ(backend.Playing().size(), 1u);
  EXPECT_EQ(backend.Playing()[0].volume, 1.0f);  // the running loop is audible again
  // Voices() also keeps those that have ended, so index 1 is still the one-shot.
  EXPECT_EQ(backend.Voices()[1].volume, 0.0f);    // the ended one-shot is left alone
}

TEST_F(AudioSourceTest, VolumeIsClampedToZeroToOne) {
  for (const auto& [asked, kept] : std::vector<std::pair<float, float>>{{-1, 0}, {0.25f, 0.25f}, {4, 1}}) {
    source->SetVolume(asked);
    EXPECT_EQ(source->Volume(), kept);
  }
}

TEST_F(AudioSourceTest, StopEndsThePlayingClipAndItsOneShots) {
  source->loop = true;
  source->Play();
  source->PlayOneShot(hit);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(backend.Stops(), (std::vector<VoiceId>{backend.Voices()[0].id, backend.Voices()[1].id}));
  EXPECT_TRUE(backend.Playing().empty());
}

TEST_F(AudioSourceTest, ClipPlayedOnceEndsAfterItsDurationWhileALoopGoesOn) {
  source->Play();
  // The 0.5 s clip lasts four frames: after three it is at 0.375 s, and the fourth ends it.
  Frames(3);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Time(), 0.375f);
  Frames(1);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(backend.Playing().empty());

  source->loop = true;
  source->Play();
  // Five frames are 0.625 s; less one pass of 0.5 s, the loop stands at 0.125 s.
  Frames(5);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Time(), 0.125f);
}

TEST_F(AudioSourceTest, SoundKeepsPlayingWhileGameTimeStandsStill) {
  world.GetTime().timeScale = 0.0f;
  source->Play();
  // With a time scale of 0 the clip still ends after 4 x 0.125 s, so playback must run on unscaled
  // time.
  Frames(4);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheSourceWakes) {
  for (const bool playOnAwake : {true, false}) {
    backend.Clear();
    // Holding the node under construction delays its waking until the clip and the flag are set.
    world.BeginConstruction();
    Node* node = world.CreateNode("Loop");
    auto* awake = node->AddComponent<AudioSource>();
    awake->clip = music;
    awake->playOnAwake = playOnAwake;
    world.EndConstruction(node);
    EXPECT_EQ(awake->IsPlaying(), playOnAwake);
    EXPECT_EQ(backend.Voices().size(), playOnAwake ? 1u : 0u);
  }
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsItsVoices) {
  source->loop = true;
  source->Play();
  source->SetEnabled(false);
  EXPECT_TRUE(backend.Playing().empty());

  source->SetEnabled(true);  // plays on waking again
  ASSERT_EQ(backend.Playing().size(), 1u);
  world.Destroy(&source->GetNode());
  // Destruction waits for the end of the frame, so a tick is needed, whereas disabling silenced
  // the voices at once.
  Frames(1);
  EXPECT_TRUE(backend.Playing().empty());
}

TEST_F(AudioSourceTest, PlayingNothingWarnsAndRecordsNothing) {
  source->clip.reset();
  LogCapture log;
  source->Play();
  source->PlayOneShot(nullptr);
  EXPECT_EQ(log.Count("AudioSource on node 'Music' has no clip to play"), 1);
  EXPECT_EQ(log.Count("PlayOneShot was given no clip"), 1);
  EXPECT_TRUE(backend.Voices().empty());
  EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioBackendTest, TheNullBackendIsCurrentUnlessAnotherIsInstalled) {
  NullAudioBackend mine;
  AudioBackend::SetCurrent(&mine);
  EXPECT_EQ(&AudioBackend::Current(), &mine);
  // Passing null brings back a fallback null backend, which must be a different object from the
  // local one.
  AudioBackend::SetCurrent(nullptr);
  EXPECT_NE(dynamic_cast<NullAudioBackend*>(&AudioBackend::Current()), nullptr);
  EXPECT_NE(&AudioBackend::Current(), &mine);
}

}  // namespace
}  // namespace engine

/*
 * Checks the way from an authored AudioSource to a playing voice, with content written to a
 * temporary folder. SetUp writes the sounds and templates, and makes a NullAudioBackend current so
 * that the voices can be inspected without a sound device. Each test then makes a library,
 * registers the audio asset kinds with it and loads a template. One test follows a good clip up to
 * its voice, the other a broken clip up to the logged error.
 */
#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/content.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/register_audio.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "wav_test_file.h"

namespace engine {
namespace {

// A content folder written for the test: a music node and its sound.
class AudioContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStdout(false);
    // Has to be set before a test instantiates a source, because playOnAwake starts the voice
    // during Awake.
    AudioBackend::SetCurrent(&backend);
    root = folder.Path();
    // 3200 samples over 2 channels are 1600 frames, which at 16000 frames per second last 0.1
    // seconds, the duration expected below.
    const auto wav = test::SimpleWav(2, 16000, std::vector<std::int16_t>(3200, 0));
    WriteBytes("Sounds/flight.wav", std::string(wav.begin(), wav.end()));
    // Only the four-byte tag, with no size or WAVE mark after it, so the clip is recognised as
    // broken from its header.
    WriteBytes("Sounds/broken.wav", "RIFF");
    WriteBytes("Music.json", R"({ "components": [ { "type": "AudioSource", "clip": "Sounds/flight",
        "volume": 0.5, "loop": true, "playOnAwake": true } ] })");
    WriteBytes("Broken.json", R"({ "components": [ { "type": "AudioSource", "clip": "Sounds/broken" } ] })");
    RegisterAudioComponents(registry);
  }
  void TearDown() override {
    // The backend is a member of the fixture and dies with it, so the global pointer must be
    // cleared first.
    AudioBackend::SetCurrent(nullptr);
    Log::SetStdout(true);
  }

  void WriteBytes(const std::string& path, const std::string& bytes) {
    const std::filesystem::path file = root / path;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps the sound bytes unchanged on platforms that would otherwise translate line
    // endings.
    std::ofstream(file, std::ios::binary) << bytes;
  }

  NullAudioBackend backend;
  testsupport::TempFolder folder;
  std::filesystem::path root;
  ComponentRegistry registry;
};

TEST_F(AudioContentTest, AuthoredSourcePlaysItsClipOnAwake) {
  ContentLibrary library({root.string()}, registry);
  // Must come before the template is loaded: the clip field needs a loader for its asset kind as
  // soon as it is read.
  RegisterAudioAssetKinds(library);
  World world;
  Node* music = Instantiate(world, *library.LoadTemplateOrThrow("Music"));
  auto* source = music->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->clip, nullptr);
  // The clip is named after the file alone, without the folder or the extension.
  EXPECT_EQ(source->clip->Name(), "flight");
  EXPECT_DOUBLE_EQ(source->clip->Duration(), 0.1);
  EXPECT_EQ(source->Volume(), 0.5f);
  EXPECT_TRUE(source->IsPlaying());
  ASSERT_EQ(backend.Voices().size(), 1u);
  EXPECT_EQ(backend.Voices()[0].clip, "flight");
  // The volume from the JSON must already apply when the voice starts, not only be set on the
  // source afterwards.
  EXPECT_EQ(backend.Voices()[0].startVolume, 0.5f);
  EXPECT_TRUE(backend.Voices()[0].loop);
}

TEST_F(AudioContentTest, BrokenClipFailsItsTemplateWithTheFileNamed) {
  ContentLibrary library({root.string()}, registry);
  RegisterAudioAssetKinds(library);
  LogCapture log;
  EXPECT_EQ(library.LoadTemplate("Broken"), nullptr);
  // The template fails as a whole, and the log names the sound file at fault exactly once.
  EXPECT_EQ(log.Count("broken.wav: not a RIFF/WAVE file"), 1);
}

}  // namespace
}  // namespace engine

/*
 * Feeds WAV files built in memory to the reader, both as bytes and through files on disk, and
 * compares the resulting clip or error text. Good files must give back their name, format, samples
 * and duration. One table of broken files serves two tests: the first checks each message against
 * the table, the second checks that a length-only load fails with the same message as a full load.
 */
#include "engine/audio/wav_reader.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/content.h"
#include "wav_test_file.h"

namespace engine {
namespace {

using test::DataChunk;
using test::FormatChunk;
using test::WavBytes;
using test::WavChunk;

TEST(WavReaderTest, ReadsMonoAndStereoAtTheirRates) {
  struct Case {
    unsigned channels;
    unsigned long rate;
    std::vector<std::int16_t> samples;
    double duration;
  };
  // Duration is frames over rate, and a frame holds one sample per channel: 8 mono samples at 8000
  // Hz last 0.001 s, and 4 stereo samples are 2 frames, so 0.5 s at 4 Hz. The first case includes
  // both 16-bit extremes to catch a lost sign.
  const std::vector<Case> cases = {
      {1, 8000, {0, 1000, -1000, 32767, -32768, 5, 6, 7}, 0.001},
      {2, 22050, {1, -1, 2, -2, 3, -3}, 3.0 / 22050.0},
      {2, 4, {10, 20, 30, 40}, 0.5},
  };
  for (const Case& c : cases) {
    const AudioClip clip = ReadWav(test::SimpleWav(c.channels, c.rate, c.samples), "hit", "Sounds/hit.wav");
    EXPECT_EQ(clip.Name(), "hit");
    EXPECT_EQ(clip.Channels(), static_cast<int>(c.channels));
    EXPECT_EQ(clip.SampleRate(), static_cast<int>(c.rate));
    EXPECT_EQ(clip.Samples(), c.samples);
    EXPECT_DOUBLE_EQ(clip.Duration(), c.duration);
  }
}

TEST(WavReaderTest, SkipsOtherChunksIncludingOddSizedOnes) {
  const std::vector<std::int16_t> samples = {7, -7, 9};
  // The 3-byte "LIST" body is followed by a pad byte that its size does not count. A reader that
  // moved on by the size alone would look for "fmt " one byte too early.
  const auto bytes = WavBytes({WavChunk{"LIST", {1, 2, 3}}, FormatChunk(1, 44100), WavChunk{"fact", {0, 0, 0, 0}},
                               DataChunk(samples), WavChunk{"cue ", {5}}});
  EXPECT_EQ(ReadWav(bytes, "a", "a.wav").Samples(), samples);
}

TEST(WavReaderTest, ReadsTheExtensibleFormatWhenItHoldsPcm) {
  // The tag 0xFFFE says that the real format stands in the extension. The 24 bytes added below
  // bring the 16-byte body to 40.
  WavChunk format = FormatChunk(2, 48000, 16, 0xFFFE);
  // The 22 bytes counted here are what follows this field: 2 for valid bits, 4 for the mask and 16
  // for the GUID.
  test::PutU16(format.body, 22);                  // extension size
  test::PutU16(format.body, 16);                  // valid bits
  test::PutU32(format.body, 3);                   // channel mask
  test::PutU16(format.body, 1);                   // sub-format: PCM ...
  format.body.resize(format.body.size() + 14, 0);  // ... and the rest of its GUID
  const AudioClip clip = ReadWav(WavBytes({format, DataChunk({1, 2})}), "x", "x.wav");
  EXPECT_EQ(clip.Channels(), 2);
  EXPECT_EQ(clip.FrameCount(), 1u);
}

// One rejected input: a label for failure output, the file's bytes, and a piece of text that the
// error must contain.
struct BrokenWav {
  const char* what;
  std::vector<std::uint8_t> bytes;
  const char* message;
};

// Builds the table afresh on each call. Entries start from the well-formed helpers and spoil one
// property, so that the expected check is the one that fires.
std::vector<BrokenWav> BrokenFiles() {
  const auto samples = DataChunk({1, 2, 3, 4});
  auto shortData = DataChunk({1, 2});
  // The header will promise 400 bytes while only the 4 bytes of two samples follow.
  shortData.declaredSize = 400;
  std::vector<std::uint8_t> notWave = test::SimpleWav(1, 8000, {1});
  // Offset 8 comes after "RIFF" and the 4-byte size, so this turns "WAVE" into "AAVE".
  notWave[8] = 'A';
  WavChunk badAlign = FormatChunk(2, 8000);
  // Byte 12 is the low byte of the block align, after tag (2), channels (2), rate (4) and byte
  // rate (4). 16-bit stereo needs 4, so 2 contradicts the other fields.
  badAlign.body[12] = 2;
  // The sample counts matter too: six samples fill one 6-channel frame, leaving only the channel
  // count to object to, while three samples are 6 bytes and cannot fill whole 4-byte stereo
  // frames.
  const std::vector<BrokenWav> cases = {
      {"empty", {}, "not a RIFF/WAVE file"},
      {"not wave", notWave, "not a RIFF/WAVE file"},
      {"no format", WavBytes({samples}), "no \"fmt \" chunk"},
      {"no data", WavBytes({FormatChunk(1, 8000)}), "no \"data\" chunk"},
      {"8-bit", WavBytes({FormatChunk(1, 8000, 8), samples}), "8-bit samples; only 16-bit PCM"},
      {"float", WavBytes({FormatChunk(1, 8000, 16, 3), samples}), "format tag 3 is not PCM"},
      {"surround", WavBytes({FormatChunk(6, 8000), DataChunk(std::vector<std::int16_t>(6))}), "6 channels"},
      {"rate 0", WavBytes({FormatChunk(1, 0), samples}), "a sample rate of 0"},
      {"block align", WavBytes({badAlign, samples}), "a block align of 2 bytes"},
      {"cut short", WavBytes({FormatChunk(1, 8000), shortData}), "the \"data\" chunk declares 400 bytes but only 4"},
      {"half a frame", WavBytes({FormatChunk(2, 8000), DataChunk({1, 2, 3})}), "not a whole number of 4-byte"},
      {"silent", WavBytes({FormatChunk(1, 8000), DataChunk({})}), "holds no samples"},
      {"small format", WavBytes({WavChunk{"fmt ", {1, 0, 1, 0}}, samples}), "fewer than 16"},
  };
  return cases;
}

TEST(WavReaderTest, RejectsBrokenFilesSayingWhatIsWrong) {
  for (const BrokenWav& c : BrokenFiles()) {
    try {
      ReadWav(c.bytes, "bad", "Sounds/bad.wav");
      // Reached only when nothing was thrown; the loop then goes on, so one run reports every bad
      // entry.
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const ContentError& error) {
      const std::string message = error.what();
      // Searching backwards from position 0 can match only at the start, so this asks whether the
      // message begins with the path.
      EXPECT_EQ(message.rfind("Sounds/bad.wav: ", 0), 0u) << c.what << ": " << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
  }
}

TEST(WavReaderTest, LoadsAFileNamedByItsBaseName) {
  const testsupport::TempFolder temp;
  const std::filesystem::path& folder = temp.Path();
  const std::filesystem::path file = folder / "hit.wav";
  const auto bytes = test::SimpleWav(1, 8000, {3, 4});
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // load. Binary mode keeps them from being altered as text.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  const AudioClip clip = LoadWavFile(file.string());
  EXPECT_EQ(clip.Name(), "hit");
  EXPECT_EQ(clip.Samples(), (std::vector<std::int16_t>{3, 4}));

  const std::string missing = (folder / "missing.wav").string();
  try {
    LoadWavFile(missing);
    ADD_FAILURE() << "a missing file was read";
  } catch (const ContentError& error) {
    EXPECT_EQ(std::string(error.what()), missing + ": cannot be opened");
  }
}

// Reading a file for its length alone skips the samples but nothing else:
// the same clip but for them, and the same error for a broken file.
TEST(WavReaderTest, ReadingTheLengthAloneChecksTheFileAsAWholeReadDoes) {
  const testsupport::TempFolder temp;
  // Every call overwrites the same path. Messages begin with the path, so the two loads of a
  // broken file can be compared as whole strings.
  const auto write = [&](const std::vector<std::uint8_t>& bytes) {
    const std::string path = (temp.Path() / "clip.wav").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  };
  const std::vector<std::vector<std::uint8_t>> good = {
      test::SimpleWav(1, 8000, {0, 1000, -1000, 5, 6}),
      test::SimpleWav(2, 22050, {1, -1, 2, -2, 3, -3}),
      WavBytes({WavChunk{"LIST", {1, 2, 3}}, FormatChunk(2, 44100), DataChunk({7, -7, 9, 9}), WavChunk{"cue ", {5}}}),
  };
  for (const auto& bytes : good) {
    const std::string path = write(bytes);
    const AudioClip whole = LoadWavFile(path);
    const AudioClip length = LoadWavFile(path, WavSamples::LengthOnly);
    EXPECT_EQ(length.Name(), whole.Name());
    EXPECT_EQ(length.SampleRate(), whole.SampleRate());
    EXPECT_EQ(length.Channels(), whole.Channels());
    // A length-only clip has no samples to count, so its frame count must be kept separately from
    // them.
    EXPECT_EQ(length.FrameCount(), whole.FrameCount());
    EXPECT_DOUBLE_EQ(length.Duration(), whole.Duration());
    EXPECT_TRUE(length.Samples().empty());
    EXPECT_FALSE(whole.Samples().empty());
  }
  for (const BrokenWav& c : BrokenFiles()) {
    const std::string path = write(c.bytes);
    // The word "none" remains if a load does not throw. Checking the full load against it stops
    // two wrongly successful loads from passing as equal.
    std::string wholeError = "none";
    std::string lengthError = "none";
    try {
      LoadWavFile(path);
    } catch (const ContentError& error) {
      wholeError = error.what();
    }
    try {
      LoadWavFile(path, WavSamples::LengthOnly);
    } catch (const ContentError& error) {
      lengthError = error.what();
    }
    EXPECT_NE(wholeError, "none") << c.what;
    EXPECT_EQ(lengthError, wholeError) << c.what;
  }
}

}  // namespace
}  // namespace engine

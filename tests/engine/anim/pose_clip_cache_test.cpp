/*
 * Checks the compact binary form of pose clips and the cache that holds it between runs. The first
 * test encodes shipped clips, decodes them and compares every value. The fixture tests then load
 * one pose file through a new ContentLibrary each time, sharing only the cache folder, so whatever
 * a second load reuses must come from the cache. They cover an unchanged file, an edited file, an
 * entry that cannot be decoded and a file that does not parse.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/anim/pose_clip.h"
#include "engine/anim/pose_clip_binary.h"
#include "engine/anim/register_anim.h"
#include "engine/assets/content.h"
#include "engine/assets/content_cache.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged, and a file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stricter than ==, which takes 0.0 and -0.0 as equal, and also able to match two NaNs with the
// same bits.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every name, flag and number of two clips, bit for bit.
void ExpectIdentical(const PoseClip& a, const PoseClip& b) {
  EXPECT_EQ(a.name, b.name);
  // The sizes are asserted before any indexing. A failed ASSERT leaves only this helper, and the
  // calling test goes on.
  ASSERT_EQ(a.states.size(), b.states.size());
  for (std::size_t s = 0; s < a.states.size(); ++s) {
    const StatePose& x = a.states[s];
    const StatePose& y = b.states[s];
    EXPECT_EQ(x.state, y.state);
    EXPECT_TRUE(SameBits(x.length, y.length)) << x.state;
    EXPECT_EQ(x.loop, y.loop);
    ASSERT_EQ(x.tracks.size(), y.tracks.size()) << x.state;
    for (std::size_t t = 0; t < x.tracks.size(); ++t) {
      const BoneTrack& p = x.tracks[t];
      const BoneTrack& q = y.tracks[t];
      EXPECT_EQ(p.bone, q.bone);
      ASSERT_EQ(p.times.size(), q.times.size()) << p.bone;
      ASSERT_EQ(p.positions.size(), q.positions.size()) << p.bone;
      for (std::size_t k = 0; k < p.times.size(); ++k) {
        EXPECT_TRUE(SameBits(p.times[k], q.times[k])) << p.bone;
        for (int c = 0; c < 4; ++c) EXPECT_TRUE(SameBits(p.rotations[k][c], q.rotations[k][c])) << p.bone;
        // Positions are optional, so a track may have times and no positions at all. The extra
        // bound on k keeps the loop from reading an empty list.
        for (std::size_t c = 0; c < 3 && k < p.positions.size(); ++c) {
          EXPECT_TRUE(SameBits(p.positions[k][c], q.positions[k][c])) << p.bone;
        }
      }
    }
  }
}

PoseClip ShippedPose(const std::string& name) {
  const std::string path = "Poses/" + name;
  return ParsePoseClip(std::string_view(ReadFile(fs::path(RICOCHET_SOURCE_DIR) / "content" / (path + ".json"))), path);
}

// The compact form of each shipped pose clip gives back the very clip, and
// no shorter or longer run of its bytes passes for one.
TEST(PoseClipBinary, ShippedClipsComeBackBitForBitAndCutFormsAreRefused) {
  for (const char* name : {"Player", "Enemy", "Hostage"}) {
    const PoseClip clip = ShippedPose(name);
    const std::string bytes = EncodePoseClip(clip);
    const std::optional<PoseClip> back = DecodePoseClip(bytes, clip.name);
    ASSERT_TRUE(back) << name;
    ExpectIdentical(*back, clip);
    // Starts with the empty input and tries every seventh length, which cuts at many different
    // places without decoding once for each byte.
    for (std::size_t size = 0; size < bytes.size(); size += 7) {
      EXPECT_FALSE(DecodePoseClip(std::string_view(bytes).substr(0, size), clip.name)) << name << " cut to " << size;
    }
    // Appends one real zero byte, since '\0' is added as a character. The decoder must refuse
    // input that goes on after the clip ends.
    EXPECT_FALSE(DecodePoseClip(bytes + '\0', clip.name)) << name;
  }
}

// The two clips differ in state name, length, loop flag and the presence of a position, so a stale
// result cannot be mistaken for the edited one.
constexpr const char* kWave = R"({ "states": [ { "state": "wave", "length": 1.0, "bones": [
    { "bone": "Arm", "keys": [ { "time": 0.0, "rotation": [0, 0, 0] }, { "time": 0.5, "rotation": [0, 0, 90] } ] } ] } ] })";
constexpr const char* kBow = R"({ "states": [ { "state": "bow", "length": 2.0, "loop": true, "bones": [
    { "bone": "Head", "keys": [ { "time": 0.0, "rotation": [30, 0, 0], "position": [0, 1.5, 0] } ] } ] } ] })";

// A content folder with one pose clip, loaded by fresh libraries (as by
// runs one after another) that share a cache folder.
class PoseClipCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder.Path() / "content/Poses");
    WritePose(kWave);
  }
  // The temporary stream closes at the end of the statement, so a load that follows sees the
  // complete text.
  void WritePose(const std::string& text) { std::ofstream(PoseFile()) << text; }
  std::string PoseFile() const { return (folder.Path() / "content/Poses/Wave.json").string(); }

  // The library is local, so nothing it holds in memory survives the call, and the returned
  // pointer keeps the clip alive. The cast is unchecked and relies on the "pose" kind producing a
  // PoseClip.
  std::shared_ptr<const PoseClip> LoadInNewRun() {
    ContentLibrary library({(folder.Path() / "content").string()}, registry);
    RegisterAnimAssetKinds(library);
    library.SetCache(cache);
    return std::static_pointer_cast<const PoseClip>(library.LoadAsset("pose", "Poses/Wave"));
  }
  std::string LoadErrorInNewRun() {
    try {
      LoadInNewRun();
    } catch (const ContentError& error) {
      return error.what();
    }
    return "";
  }

  testsupport::TempFolder folder;
  ComponentRegistry registry;
  // Built from the folder's path, so it has to be declared after the folder.
  std::shared_ptr<ContentCache> cache = std::make_shared<ContentCache>((folder.Path() / "cache").string());
};

TEST_F(PoseClipCacheTest, ALaterRunReadsTheSameClipAndAnEditedFileIsNeverReadStale) {
  const auto first = LoadInNewRun();
  // An entry is looked up by kind, file path and source text. Finding it here shows that the first
  // load stored one, so the next load has something to read.
  ASSERT_TRUE(cache->Find("pose1", PoseFile(), ReadFile(PoseFile())));
  ExpectIdentical(*LoadInNewRun(), *first);
  // Comparing with a direct parse as well catches the case where both runs agree on a wrong clip.
  ExpectIdentical(*first, ParsePoseClip(std::string_view(kWave), "Poses/Wave"));

  WritePose(kBow);
  const auto edited = LoadInNewRun();
  ASSERT_EQ(edited->states.size(), 1u);
  EXPECT_EQ(edited->states[0].state, "bow");
  ExpectIdentical(*edited, ParsePoseClip(std::string_view(kBow), "Poses/Wave"));
}

TEST_F(PoseClipCacheTest, AnEntryThatDecodesToNothingIsParsedAgainAndReplaced) {
  const std::string source = ReadFile(folder.Path() / "content/Poses/Wave.json");
  // Planted under the very key the load will look up, so the entry is found and only its decoding
  // fails.
  cache->Store("pose1", PoseFile(), source, "whole entry, but not a clip");
  ExpectIdentical(*LoadInNewRun(), ParsePoseClip(std::string_view(kWave), "Poses/Wave"));
  // The same key now gives bytes that decode, so the load has overwritten the bad entry.
  EXPECT_TRUE(DecodePoseClip(*cache->Find("pose1", PoseFile(), source), "Poses/Wave"));
}

TEST_F(PoseClipCacheTest, ABrokenFileGivesTheSameErrorEveryRunAndStoresNothing) {
  WritePose(R"({ "states": [ { "state": "wave", "length": -1, "bones": [] } ] })");
  const std::string error = LoadErrorInNewRun();
  EXPECT_NE(error.find("Poses/Wave.json: states[0].length: must be more than 0 seconds"), std::string::npos) << error;
  EXPECT_EQ(LoadErrorInNewRun(), error);
  // The folder does not even exist after two failed loads, so neither of them stored anything.
  EXPECT_FALSE(fs::exists(cache->Folder()));
}

}  // namespace
}  // namespace engine

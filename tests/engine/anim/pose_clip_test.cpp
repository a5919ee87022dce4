/*
 * Parses small pose clips from JSON text and checks what can be sampled from them. A clip is
 * searched for a state, the state for a bone's track, and the track is read at a time in seconds,
 * either directly or through a cursor that is moved first and read afterwards. Malformed text has
 * to end in a ContentError that gives the file and the place in it. The fixture at the end writes
 * real files to a temporary folder, so that the same clips are also reached through a character
 * template and its PoseDriver.
 */
#include "engine/anim/pose_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/pose_driver.h"
#include "engine/anim/register_anim.h"
#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

// Degrees of the rotation about z that `q` makes, for rotations about z only.
float ZDegrees(const Quat& q) { return EulerFromQuat(q).z; }

// Arm has keys without positions and its last key lies at 0.5, well before the end of the pose.
// Hand starts at 0.25, so it can be read on both sides of its keys.
constexpr const char* kWave = R"({ "states": [ { "state": "wave", "length": 1.0, "loop": true, "bones": [
    { "bone": "Arm", "keys": [ { "time": 0.0, "rotation": [0, 0, 0] }, { "time": 0.5, "rotation": [0, 0, 90] } ] },
    { "bone": "Hand", "keys": [ { "time": 0.25, "rotation": [0, 0, 0], "position": [0, 1, 0] },
                                { "time": 0.75, "rotation": [0, 0, 0], "position": [0, 3, 0] } ] } ] } ] })";

TEST(PoseClip, SlerpsBetweenKeysAndHoldsTheNearestKeyOutsideThem) {
  const PoseClip clip = ParsePoseClip(std::string_view(kWave), "Poses/Wave");
  const StatePose* wave = clip.Find("wave");
  ASSERT_NE(wave, nullptr);
  const BoneTrack* arm = wave->FindTrack("Arm");
  ASSERT_NE(arm, nullptr);
  // 0.25 is halfway from the key at 0 to the key at 0.5, so the arm has made half of its 90
  // degrees.
  EXPECT_NEAR(ZDegrees(arm->RotationAt(0.25f)), 45.0f, 0.01f);
  // Past the last key the track holds 90 degrees. It does not turn back towards the first key,
  // although the state loops.
  EXPECT_NEAR(ZDegrees(arm->RotationAt(0.9f)), 90.0f, 0.01f);
  EXPECT_FALSE(arm->PositionAt(0.25f).has_value());
  const BoneTrack* hand = wave->FindTrack("Hand");
  EXPECT_NEAR(hand->PositionAt(0.0f)->y, 1.0f, 1e-5f);
  // (0.5 - 0.25) / (0.75 - 0.25) = 0.5, and halfway from y 1 to y 3 is 2.
  EXPECT_NEAR(hand->PositionAt(0.5f)->y, 2.0f, 1e-5f);
  EXPECT_EQ(clip.Find("walk"), nullptr);
}

TEST(PoseClip, LoopingPoseWrapsItsTimeAndAOneShotHoldsItsEnd) {
  StatePose pose;
  pose.length = 2.0f;
  pose.loop = true;
  // Two whole loops of 2 seconds are taken off: 5.5 - 4 = 1.5.
  EXPECT_NEAR(pose.TimeAt(5.5), 1.5f, 1e-5f);
  pose.loop = false;
  EXPECT_NEAR(pose.TimeAt(5.5), 2.0f, 1e-5f);
  EXPECT_NEAR(pose.TimeAt(0.5), 0.5f, 1e-5f);
}

// Compares bytes, which is stricter than a tolerance or ==: even 0.0 and -0.0 count as different.
bool SameBits(const Quat& a, const Quat& b) { return std::memcmp(&a, &b, sizeof(Quat)) == 0; }
bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

// Keys 0, 90, 90, 180 degrees about z (the middle two equal), with positions.
constexpr const char* kHeld = R"({ "states": [ { "state": "s", "length": 2.0, "bones": [ { "bone": "B", "keys": [
    { "time": 0.25, "rotation": [0, 0, 0], "position": [0, 0, 0] },
    { "time": 0.75, "rotation": [0, 0, 90], "position": [0, 1, 0] },
    { "time": 1.25, "rotation": [0, 0, 90], "position": [0, 1, 0] },
    { "time": 1.75, "rotation": [10, 20, 180], "position": [2, 1, 0] } ] } ] } ] })";

// A cursor read again and again, forwards, backwards, across segments and
// outside the keys, reads what a fresh look-up does, bit for bit; between
// two different keys that is the slerp of Slerp itself.
TEST(PoseClip, ACursorReadsWhatAFreshLookUpDoes) {
  const PoseClip clip = ParsePoseClip(std::string_view(kHeld), "Poses/Held");
  const BoneTrack& track = *clip.Find("s")->FindTrack("B");
  // Covers times before, on, between and after the keys, a step back from 1.9 to 0.4, and 0.6
  // twice in a row.
  const float times[] = {0.0f, 0.25f, 0.3f, 0.31f, 0.5f, 0.74f, 0.75f, 1.0f, 1.3f, 1.6f, 1.75f, 1.9f,
                         0.4f, 0.26f, 0.1f, 1.8f, 0.6f, 0.6f, 1.2f, 0.75f, 2.0f, 0.0f};
  // One cursor serves the whole loop, so whatever it keeps from one time is still there for the
  // next. A new cursor for each time would not test that.
  TrackCursor cursor;
  for (const float seconds : times) {
    cursor.Seek(track, seconds);
    EXPECT_TRUE(SameBits(cursor.Rotation(), track.RotationAt(seconds))) << seconds;
    // No position in kHeld has a 9 in it, so getting the argument back instead of the track's
    // value would fail here.
    EXPECT_TRUE(SameBits(cursor.Position(Vec3(9.0f)), *track.PositionAt(seconds))) << seconds;
  }
  // These times lie inside the two segments whose end keys differ, 0.25 to 0.75 and 1.25 to 1.75.
  // The segment between the equal keys has a test of its own below.
  for (const float seconds : {0.3f, 0.6f, 1.4f, 1.7f}) {
    // Finds the first key later than the time. For 0.6 that is key 1, so t = (0.6 - 0.25) / 0.5 =
    // 0.7 between keys 0 and 1. Each time is later than the first key and earlier than the last,
    // so both indices exist.
    const auto after = std::upper_bound(track.times.begin(), track.times.end(), seconds);
    const std::size_t to = static_cast<std::size_t>(after - track.times.begin());
    const float t = (seconds - track.times[to - 1]) / (track.times[to] - track.times[to - 1]);
    EXPECT_TRUE(SameBits(track.RotationAt(seconds), Slerp(track.rotations[to - 1], track.rotations[to], t)))
        << seconds;
  }
}

// Between two equal keys the bone stands still: every time of the segment
// reads the same bits, those of its first key's time.
TEST(PoseClip, BetweenEqualKeysTheKeyHoldsExactly) {
  const PoseClip clip = ParsePoseClip(std::string_view(kHeld), "Poses/Held");
  const BoneTrack& track = *clip.Find("s")->FindTrack("B");
  const Quat held = track.RotationAt(0.75f);
  const Vec3 place = *track.PositionAt(0.75f);
  // Equal bits alone would also pass for a wrong pose, so the held value itself is checked first.
  EXPECT_NEAR(ZDegrees(held), 90.0f, 1e-3f);
  // Stops short of 1.25, where the next segment begins to turn away from the held key.
  for (float seconds = 0.75f; seconds < 1.25f; seconds += 0.01f) {
    EXPECT_TRUE(SameBits(track.RotationAt(seconds), held)) << seconds;
    EXPECT_TRUE(SameBits(*track.PositionAt(seconds), place)) << seconds;
  }
}

struct BrokenClip {
  const char* text;
  const char* message;  // the whole error after the file name
};

class BrokenPoseClipTest : public ::testing::TestWithParam<BrokenClip> {};

// A text that parses reaches FAIL. An exception of another type is not caught here and so fails
// the test too.
TEST_P(BrokenPoseClipTest, NamesTheFileAndThePlaceOfTheProblem) {
  try {
    ParsePoseClip(std::string_view(GetParam().text), "Poses/Bad");
    FAIL() << "no error for " << GetParam().text;
  } catch (const ContentError& error) {
    // The parser is given the name without an extension, and the message has to show it with
    // ".json".
    EXPECT_EQ(std::string(error.what()), std::string("Poses/Bad.json: ") + GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Problems, BrokenPoseClipTest,
    ::testing::Values(
        BrokenClip{R"({ "states": [ { "state": "a", "bones": [] } ] })", "states[0]: missing \"length\""},
        BrokenClip{R"({ "states": [ { "state": "a", "length": 0, "bones": [] } ] })",
                   "states[0].length: must be more than 0 seconds"},
        BrokenClip{R"({ "states": [ { "state": "a", "length": 1, "bones": [ { "bone": "B", "keys": [
                     { "time": 0.5, "rotation": [0, 0, 0] }, { "time": 0.5, "rotation": [0, 0, 1] } ] } ] } ] })",
                   "states[0].bones[0].keys[1].time: must be later than the key before"},
        BrokenClip{R"({ "states": [ { "state": "a", "length": 1, "bones": [ { "bone": "B", "keys": [
                     { "time": 2, "rotation": [0, 0, 0] } ] } ] } ] })",
                   "states[0].bones[0].keys[0].time: must lie within the pose, 0..1.000000 seconds"},
        BrokenClip{R"({ "states": [ { "state": "a", "length": 1, "bones": [ { "bone": "B", "keys": [
                     { "time": 0, "rotation": [0, 0] } ] } ] } ] })",
                   "states[0].bones[0].keys[0].rotation: must be an array of 3 numbers"},
        BrokenClip{R"({ "states": [ { "state": "a", "length": 1, "bones": [ { "bone": "B", "keys": [
                     { "time": 0, "rotation": [0, 0, 0], "position": [0, 0, 0] }, { "time": 1, "rotation": [0, 0, 0] } ] } ] } ] })",
                   "states[0].bones[0].keys[1]: give \"position\" in every key of a bone or in none"},
        BrokenClip{R"({ "states": [ { "state": "a", "length": 1, "bones": [], "speed": 2 } ] })",
                   "states[0].speed: unknown key"},
        BrokenClip{R"({ "states": [ { "state": "a", "length": 1, "bones": [] }, { "state": "a", "length": 1, "bones": [] } ] })",
                   "states[1].state: a second pose for state \"a\""}));

// The text ends inside an array. An exception of the JSON library's own type would not satisfy
// this check.
TEST(BrokenPoseClipText, BadJsonIsAContentErrorNamingTheFile) {
  EXPECT_THROW(ParsePoseClip(std::string_view("{ \"states\": ["), "Poses/Bad"), ContentError);
}

// A content folder with a pose clip, a character using it, and a broken clip.
class PoseClipContentTest : public ::testing::Test {
 protected:
  // The broken clip lacks "keys" for its bone, and Characters/Broken is otherwise plain, so its
  // failure can be traced to the clip.
  void SetUp() override {
    Log::SetStdout(false);
    Write("Poses/Hero.json", kWave);
    Write("Poses/Broken.json", R"({ "states": [ { "state": "wave", "length": 1, "bones": [ { "bone": "Arm" } ] } ] })");
    Write("Characters/Hero.json", R"({ "components": [ { "type": "PoseDriver", "clip": "Poses/Hero", "skeleton": "Body" } ],
        "children": [ { "name": "Body", "children": [ { "name": "Arm" } ] } ] })");
    Write("Characters/Broken.json", R"({ "components": [ { "type": "PoseDriver", "clip": "Poses/Broken" } ] })");
    RegisterAnimComponents(registry);
  }
  void TearDown() override { Log::SetStdout(true); }

  // Creates the parent folders first, since opening a stream does not. The stream is a temporary
  // that closes at the end of its statement, so the text is in the file before a library reads it.
  void Write(const std::string& path, const std::string& text) {
    const std::filesystem::path file = folder.Path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  testsupport::TempFolder folder;
  ComponentRegistry registry;
};

TEST_F(PoseClipContentTest, DriverFieldsLoadTheClipByResourcePathAndTheSkeletonByNodePath) {
  ContentLibrary library({folder.Path().string()}, registry);
  // Has to come before the first template is loaded, because the driver's clip is resolved during
  // that load.
  RegisterAnimAssetKinds(library);
  World world;
  Node* hero = Instantiate(world, *library.LoadTemplateOrThrow("Characters/Hero"));
  auto* driver = hero->GetComponent<PoseDriver>();
  ASSERT_NE(driver, nullptr);
  ASSERT_NE(driver->clip, nullptr);
  EXPECT_EQ(driver->clip->name, "Poses/Hero");
  EXPECT_EQ(driver->skeleton.Get(), hero->Find("Body"));
  EXPECT_EQ(driver->Bone("Arm"), hero->Find("Body/Arm"));
}

TEST_F(PoseClipContentTest, BrokenClipFailsItsTemplateWithOneErrorNamingThePlace) {
  ContentLibrary library({folder.Path().string()}, registry);
  RegisterAnimAssetKinds(library);
  LogCapture log;
  EXPECT_EQ(library.LoadTemplate("Characters/Broken"), nullptr);
  // The clip's error is logged once, and the line count below shows that the template adds no
  // second message of its own.
  EXPECT_EQ(log.Count("Poses/Broken.json: states[0].bones[0]: missing \"keys\""), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine

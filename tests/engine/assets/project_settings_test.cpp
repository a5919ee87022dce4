/*
 * Checks how project settings are read, both through ContentLibrary::Settings and through
 * ReadProjectSettings directly. The library path covers the file on disk: defaults when there is
 * none, and one logged error plus defaults when it is broken. The direct path takes parsed JSON
 * and throws ContentError, which suits the table of bad values and the limits. Layers are numbered
 * from 0 to 31 and may be given by number or by name in collision pairs.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "tests/engine/assets/test_components.h"

namespace engine::testing {
namespace {

TEST(ProjectSettings, DefaultsWhenTheFileIsAbsent) {
  // Made before the settings are asked for, so that a message logged while they are read would be
  // caught. Having no settings file is a normal case and must log nothing.
  LogCapture capture;
  ContentLibrary library({FixtureRoot("overlay")}, TestRegistry());
  const engine::ProjectSettings& settings = library.Settings();
  EXPECT_FLOAT_EQ(settings.fixedTimestep, 0.02f);
  EXPECT_EQ(settings.LayerFromName("Enemy"), -1);
  EXPECT_TRUE(settings.LayersCollide(12, 12));
  EXPECT_TRUE(settings.LayersCollide(0, 31));
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(ProjectSettings, ReadsLayersCollisionsTagsAndStep) {
  ContentLibrary library({FixtureRoot("main")}, TestRegistry());
  const engine::ProjectSettings& settings = library.Settings();
  EXPECT_EQ(settings.LayerFromName("Enemy"), 12);
  EXPECT_EQ(settings.LayerToName(8), "Wall");
  EXPECT_EQ(settings.LayerToName(3), "");
  // 40 lies outside the layer range and gives the same empty name as the unnamed layer 3.
  EXPECT_EQ(settings.LayerToName(40), "");
  EXPECT_FALSE(settings.LayersCollide(12, 12));
  // One pair in the file switches off the collision in both orders. Layer 8 still collides with
  // itself, because only the listed pairs are affected.
  EXPECT_FALSE(settings.LayersCollide(8, 12));
  EXPECT_FALSE(settings.LayersCollide(12, 8));
  EXPECT_TRUE(settings.LayersCollide(8, 8));
  EXPECT_TRUE(settings.LayersCollide(0, 12));
  // A layer number out of range collides with nothing, even though pairs of valid layers collide
  // by default.
  EXPECT_FALSE(settings.LayersCollide(-1, 0));
  EXPECT_EQ(settings.tags, (std::vector<std::string>{"End", "Button"}));
  EXPECT_FLOAT_EQ(settings.fixedTimestep, 0.01f);
  // The same object comes back on each call, so a reference to the settings can be kept while the
  // library lives.
  EXPECT_EQ(&library.Settings(), &settings);
}

TEST(ProjectSettings, BrokenFileIsReportedAndDefaultsStay) {
  LogCapture capture;
  ContentLibrary library({FixtureRoot("badsettings")}, TestRegistry());
  const engine::ProjectSettings& settings = library.Settings();
  EXPECT_EQ(settings.LayerFromName("Enemy"), -1);
  EXPECT_FLOAT_EQ(settings.fixedTimestep, 0.02f);
  ASSERT_EQ(capture.Lines().size(), 1u);
  // The logged line names the file, the key and the problem. One bad field is enough to keep the
  // defaults for the layers too.
  EXPECT_TRUE(capture.Contains("content error in ProjectSettings.json: field \"fixedTimestep\": expected a number"))
      << capture.Lines().front();
}

TEST(ProjectSettings, WrongValuesNameTheKeyAndTheProblem) {
  // The rows give fragments of the messages. 1e39 differs from the other bad steps: it does not
  // fit a float, so it fails as a number before the range of the step is considered.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {R"({"layers": {"40": "Far"}})", "field \"layers\": layer \"40\": expected a layer number from 0 to 31"},
      {R"({"layers": {"x": "Far"}})", "layer \"x\": expected a layer number"},
      {R"({"layers": {"1": "Same", "2": "Same"}})", "the name \"Same\" is already used"},
      {R"({"ignoredCollisions": [["Nope", 1]]})", "field \"ignoredCollisions\": unknown layer name \"Nope\""},
      {R"({"ignoredCollisions": [[1]]})", "expected a pair of layers"},
      {R"({"ignoredCollisions": [[1, 32]]})", "expected an integer from 0 to 31"},
      {R"({"passThrough": [["Nope", 1]]})", "field \"passThrough\": unknown layer name \"Nope\""},
      {R"({"passThrough": [1, 2]})", "field \"passThrough\": expected a pair of layers"},
      {R"({"fixedTimestep": 0})", "expected a step from 0.001 to 0.1 seconds"},
      {R"({"fixedTimestep": 1e-9})", "expected a step from 0.001 to 0.1 seconds"},
      {R"({"fixedTimestep": 0.2})", "expected a step from 0.001 to 0.1 seconds"},
      {R"({"fixedTimestep": 2147483648})", "expected a step from 0.001 to 0.1 seconds"},
      {R"({"fixedTimestep": 1e39})", "field \"fixedTimestep\": expected a number of at most 3.4e38"},
      {R"({"tags": ["End", 3]})", "field \"tags\": expected a string"},
      {R"({"colour": 1})", "field \"colour\": unknown field"},
  };
  for (const auto& [text, expected] : cases) {
    try {
      ReadProjectSettings(nlohmann::json::parse(text));
      // Reached only when bad input was accepted. ADD_FAILURE records that and lets the remaining
      // rows run.
      ADD_FAILURE() << "no error for " << text;
    } catch (const ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << text << " gave: " << error.what();
    }
  }
}

TEST(ProjectSettings, StepsFromAThousandthToATenthOfASecondAreAccepted) {
  EXPECT_FLOAT_EQ(ReadProjectSettings(nlohmann::json::parse(R"({"fixedTimestep": 0.001})")).fixedTimestep, 0.001f);
  // Both limits are included. The float nearest to 0.1 is slightly larger than the double 0.1, so
  // comparing a float step with a double limit would wrongly refuse this value.
  EXPECT_FLOAT_EQ(ReadProjectSettings(nlohmann::json::parse(R"({"fixedTimestep": 0.1})")).fixedTimestep, 0.1f);
}

TEST(ProjectSettings, CollisionPairsMayNameLayersDeclaredLaterInTheFile) {
  // Besides standing last in the text, "layers" sorts after "ignoredCollisions", and nlohmann's
  // default object type iterates by sorted key. A reader that takes the keys as they come would
  // meet "Enemy" before knowing it, so layers have to be read first.
  const engine::ProjectSettings settings = ReadProjectSettings(nlohmann::json::parse(
      R"({"ignoredCollisions": [["Enemy", "Girl"]], "passThrough": [["Girl", 10]],
          "layers": {"12": "Enemy", "13": "Girl"}})"));
  EXPECT_FALSE(settings.LayersCollide(12, 13));
  EXPECT_TRUE(settings.LayersCollide(12, 12));
  // Each layer has a bit mask of its partners. The pair of Girl (13) and 10 sets bit 10 in entry
  // 13 and bit 13 in entry 10, while Enemy (12) is in no pair and stays at 0.
  EXPECT_EQ(settings.layerPassThrough[13], 1u << 10);
  EXPECT_EQ(settings.layerPassThrough[10], 1u << 13);
  EXPECT_EQ(settings.layerPassThrough[12], 0u);
}

}  // namespace
}  // namespace engine::testing

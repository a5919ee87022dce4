/*
 * Checks how controller JSON becomes an AnimatorController, without any world or animator. One
 * test parses a rich example and reads back the defaults, the ordering and the resolved state
 * indices. The parameterized test feeds in texts that each break a rule and expects a ContentError
 * that names both the file and the place inside it. Small helpers wrap a fragment in an otherwise
 * valid layer, so that the fragment alone is at fault.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/assets/content.h"

namespace engine {
namespace {

TEST(AnimatorControllerTest, ReadsLayersStatesClipsAndTransitionsWithDefaults) {
  // Optional keys are left out in some places and given in others, so one parse shows both the
  // default and the authored value. The two events are written in reverse time order on purpose.
  const AnimatorController controller = ParseAnimatorController(std::string_view(R"({
    "layers": [
      { "name": "Base",
        "states": [
          { "name": "idle", "clip": { "length": 1.5, "loop": true } },
          { "name": "throw", "clip": { "name": "Throw01", "length": 0.8,
              "events": [ { "time": 0.6, "method": "Late" }, { "time": 0.2, "method": "Early" } ] } }
        ],
        "transitions": [
          { "from": "throw", "to": "idle", "duration": 0.2 },
          { "from": "any", "to": "throw", "trigger": "go" },
          { "from": "idle", "to": "throw", "trigger": "go", "exitTime": 0.5 }
        ] },
      { "name": "Arms", "weight": 0.25, "defaultState": "hold",
        "states": [ { "name": "rest", "clip": { "length": 1 } }, { "name": "hold", "clip": { "length": 1 } } ] }
    ] })"),
                                                                "Animations/Test");
  EXPECT_EQ(controller.name, "Animations/Test");
  ASSERT_EQ(controller.layers.size(), 2u);
  const AnimatorLayer& base = controller.layers[0];
  EXPECT_EQ(base.weight, 1.0f);
  // No default state is named here, so the first one, index 0, is used. The second layer names
  // "hold", which stands second in its list, and so gives index 1.
  EXPECT_EQ(base.defaultState, 0);
  // A clip without a name of its own takes the name of its state.
  EXPECT_EQ(base.states[0].clip.name, "idle");
  EXPECT_TRUE(base.states[0].clip.loop);
  const AnimationClip& throwClip = base.states[1].clip;
  EXPECT_EQ(throwClip.name, "Throw01");
  EXPECT_FALSE(throwClip.loop);
  ASSERT_EQ(throwClip.events.size(), 2u);
  EXPECT_EQ(throwClip.events[0].method, "Early");  // sorted by time
  EXPECT_EQ(throwClip.events[1].method, "Late");

  ASSERT_EQ(base.transitions.size(), 3u);
  EXPECT_EQ(base.transitions[0].exitTime, 1.0f);  // no trigger: leaves at the clip's end
  EXPECT_FLOAT_EQ(base.transitions[0].duration, 0.2f);
  EXPECT_EQ(base.transitions[1].from, AnimatorTransition::kAnyState);
  // A trigger without an exit time leaves the exit time empty, so the transition does not wait for
  // the clip. The next transition gives both, and both are kept.
  EXPECT_FALSE(base.transitions[1].exitTime.has_value());
  EXPECT_EQ(base.transitions[2].exitTime, 0.5f);
  EXPECT_EQ(base.transitions[2].trigger, "go");

  EXPECT_FLOAT_EQ(controller.layers[1].weight, 0.25f);
  EXPECT_EQ(controller.layers[1].defaultState, 1);
  EXPECT_TRUE(controller.HasTrigger("go"));
  EXPECT_FALSE(controller.HasTrigger("stop"));
}

struct BrokenCase {
  const char* json;
  const char* message;  // expected part of the error
};

// Runs the one test below once for each BrokenCase, so a new rejection rule needs only another
// entry in the list.
class BrokenControllerTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenControllerTest, IsRejectedWithTheFileAndPlaceNamed) {
  try {
    ParseAnimatorController(std::string_view(GetParam().json), "Animations/Bad");
    FAIL() << "accepted: " << GetParam().json;
  } catch (const ContentError& error) {
    const std::string message = error.what();
    // The parser is given the name without an extension, and the message must carry it with
    // ".json" added.
    EXPECT_NE(message.find("Animations/Bad.json: "), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
  }
}

constexpr const char* kIdle = R"({ "name": "idle", "clip": { "length": 1 } })";

// The body is pasted directly after the closed states array, so it has to begin with a comma and
// hold further keys of the same layer.
std::string Layer(const std::string& body) {
  return R"({ "layers": [ { "name": "Base", "states": [ )" + std::string(kIdle) + " ]" + body + " } ] }";
}

// BrokenCase keeps only a pointer to its text, so these built strings must be named constants that
// live as long as the parameters. Calling c_str() on a temporary from Layer would leave a dangling
// pointer.
const std::string kTransitionToNowhere = Layer(R"(, "transitions": [ { "from": "idle", "to": "run" } ])");
// No exit time is written, but a transition without a trigger gets 1.0 by default. "any" names no
// single clip whose end could be waited for, hence the error about the source.
const std::string kExitTimeFromAny = Layer(R"(, "transitions": [ { "from": "any", "to": "idle" } ])");
const std::string kNegativeFade =
    Layer(R"(, "transitions": [ { "from": "idle", "to": "idle", "duration": -1 } ])");
const std::string kHeavyLayer = Layer(R"(, "weight": 1.5)");
const std::string kUnknownDefault = Layer(R"(, "defaultState": "run")");
const std::string kTypo = Layer(R"(, "transitons": [])");

// The expected texts are fragments, matched anywhere in the message. Most carry the index path,
// which proves that the parser blamed the right element and did not just fail somewhere.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenControllerTest,
    ::testing::Values(
        BrokenCase{"{ \"layers\": [", "bad JSON"},
        BrokenCase{"[]", "must be an object"},
        BrokenCase{"{}", "missing \"layers\""},
        BrokenCase{R"({ "layers": [] })", "layers: a controller needs at least one layer"},
        BrokenCase{R"({ "layers": [ { "name": "Base", "states": [] } ] })", "layers[0].states: a layer needs"},
        BrokenCase{R"({ "layers": [ { "name": "Base", "states": [ { "name": "a", "clip": { "length": 0 } } ] } ] })",
                   "layers[0].states[0].clip.length: must be more than 0 seconds"},
        BrokenCase{R"({ "layers": [ { "name": "Base", "states": [ { "name": "a", "clip": { "length": "1" } } ] } ] })",
                   "clip.length: must be a number"},
        BrokenCase{R"({ "layers": [ { "name": "Base", "states": [ { "name": "a", "clip": { "length": 1,
                     "events": [ { "time": 1.5, "method": "IsOver" } ] } } ] } ] })",
                   "clip.events[0].time: must lie within the clip"},
        BrokenCase{R"({ "layers": [ { "name": "Base", "states": [ { "name": "a", "clip": { "length": 1,
                     "events": [ { "time": 0.5 } ] } } ] } ] })",
                   "clip.events[0]: missing \"method\""},
        BrokenCase{R"({ "layers": [ { "name": "Base", "states": [ { "name": "a", "clip": { "length": 1 } },
                     { "name": "a", "clip": { "length": 1 } } ] } ] })",
                   "layers[0].states[1].name: a second state named \"a\""},
        BrokenCase{kTransitionToNowhere.c_str(), "transitions[0].to: no state \"run\" in layer \"Base\""},
        BrokenCase{kExitTimeFromAny.c_str(), "transitions[0].from: a transition with an exit time needs a source"},
        BrokenCase{kNegativeFade.c_str(), "transitions[0].duration: must not be negative"},
        BrokenCase{kHeavyLayer.c_str(), "layers[0].weight: must lie within 0..1"},
        BrokenCase{kUnknownDefault.c_str(), "layers[0].defaultState: no state \"run\""},
        BrokenCase{kTypo.c_str(), "layers[0].transitons: unknown key"}));

}  // namespace
}  // namespace engine

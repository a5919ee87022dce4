// An animator controller: the layers, states, clips and transitions that an
// Animator plays. Loaded from a content JSON file ("Animations/Player" is
// Animations/Player.json) and shared, read-only, by every Animator using it.
//
// File format (every key not marked optional is required; unknown keys are
// an error, so a typo is caught instead of ignored):
//
//   {
//     "layers": [
//       {
//         "name": "Base",
//         "weight": 1.0,                    optional, 0..1, default 1
//         "defaultState": "idle",           optional, default the first state
//         "states": [
//           {
//             "name": "throw",
//             "clip": {
//               "name": "Throw",            optional, default the state name
//               "length": 0.8,              seconds, > 0
//               "loop": false,              optional, default false
//               "events": [                 optional
//                 { "time": 0.5, "method": "IsOver" }   seconds, 0..length
//               ]
//             }
//           }
//         ],
//         "transitions": [                  optional
//           { "from": "any", "to": "die", "trigger": "die", "duration": 0.1 },
//           { "from": "throw", "to": "idle", "exitTime": 1.0, "duration": 0.2 }
//         ]
//       }
//     ]
//   }
//
// A transition leaves `from` (a state of the same layer, or "any" for every
// state but `to` itself) for `to`, cross-fading over `duration` seconds
// (optional, default 0: a cut). It fires on its `trigger`, or once the
// source state's normalized time reaches `exitTime` (1 = the clip's end;
// a transition without a trigger has exit time 1 unless it names another),
// or, with both, on the trigger once that time is reached. An exit-time
// transition needs a named source state.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_kind.h"

namespace engine {

// A named method called on the animator's node when a clip's time passes
// `time` seconds.
struct AnimationEvent {
  float time = 0.0f;
  std::string method;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;  // sorted by time
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index in the layer, or kAnyState
  int to = 0;
  std::string trigger;              // empty: no trigger needed
  std::optional<float> exitTime;    // normalized time of the source state
  float duration = 0.0f;            // cross-fade seconds
};

struct AnimatorLayer {
  std::string name;
  float weight = 1.0f;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // in authored order

  // The index of the state with this name, or -1.
  int FindState(std::string_view state) const;
};

struct AnimatorController {
  // The resource path it was loaded from; names it in log lines.
  std::string name;
  std::vector<AnimatorLayer> layers;

  // Whether any transition of any layer uses this trigger.
  bool HasTrigger(std::string_view trigger) const;
};

// Reads a controller from its JSON document. `name` is the resource path,
// used in the controller and in errors. Throws ContentError naming the file
// and the place in it ("layers[0].states[1].clip.length") of the first
// problem found.
AnimatorController ParseAnimatorController(const nlohmann::json& document, const std::string& name);

// The same from the file's text; bad JSON is a ContentError too.
AnimatorController ParseAnimatorController(std::string_view text, const std::string& name);

template <>
struct AssetKind<AnimatorController> {
  static constexpr const char* kind = "animator";
};

}  // namespace engine

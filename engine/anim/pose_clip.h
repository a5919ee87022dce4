// A character's poses, one per animation state: for named bones (nodes of
// the character's skeleton), keyframes of their local rotation and,
// optionally, local position. A PoseDriver plays them as the Animator's
// states play. Loaded from a content JSON file ("Poses/Player" is
// Poses/Player.json) and shared, read-only, by every driver using it.
//
// File format (every key not marked optional is required; unknown keys are
// an error):
//
//   {
//     "states": [
//       {
//         "state": "throw",                 the Animator state it poses
//         "length": 0.8,                    seconds, > 0
//         "loop": false,                    optional, default false
//         "bones": [
//           {
//             "bone": "RightArm",           a node name under the skeleton
//             "keys": [                     at least one, times increasing
//               { "time": 0.0, "rotation": [0, 0, 90] },
//               { "time": 0.4, "rotation": [0, 0, 170], "position": [0.3, 1.4, 0] }
//             ]
//           }
//         ]
//       }
//     ]
//   }
//
// Times are seconds within 0..length; rotations are local Euler angles in
// degrees (z, then x, then y), positions local, in world units. A track
// moves its bone's position only when every one of its keys has one.
// Between keys rotations are slerped and positions lerped; before the first
// key and after the last the nearest key holds. A looping pose should end
// on the key it starts with.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_kind.h"
#include "engine/math/math.h"

namespace engine {

struct BoneTrack {
  std::string bone;
  std::vector<float> times;     // seconds, increasing
  std::vector<Quat> rotations;  // one per time
  std::vector<Vec3> positions;  // one per time, or none

  Quat RotationAt(float seconds) const;
  // Nullopt for a track that leaves the position alone.
  std::optional<Vec3> PositionAt(float seconds) const;
};

struct StatePose {
  std::string state;
  float length = 1.0f;  // seconds
  bool loop = false;
  std::vector<BoneTrack> tracks;

  // Seconds into this pose after `playedSeconds` of its state: wrapped
  // when it loops, else held at its end.
  float TimeAt(double playedSeconds) const;
  const BoneTrack* FindTrack(std::string_view bone) const;
};

struct PoseClip {
  // The resource path it was loaded from; names it in log lines.
  std::string name;
  std::vector<StatePose> states;

  // The pose of a state, or null when the clip has none for it.
  const StatePose* Find(std::string_view state) const;
};

// Reads a pose clip from its JSON document. `name` is the resource path.
// Throws ContentError naming the file and the place in it
// ("states[0].bones[1].keys[2].time") of the first problem found.
PoseClip ParsePoseClip(const nlohmann::json& document, const std::string& name);
// The same from the file's text; bad JSON is a ContentError too.
PoseClip ParsePoseClip(std::string_view text, const std::string& name);

template <>
struct AssetKind<PoseClip> {
  static constexpr const char* kind = "pose";
};

}  // namespace engine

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
// key and after the last the nearest key holds, and so does a key followed
// by an equal one. A looping pose should end on the key it starts with.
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

// Samples one track at times that mostly move on a little from one frame to
// the next, with the values of BoneTrack::RotationAt and PositionAt, bit for
// bit. It keeps the segment between keys it found last and that segment's
// slerp angle, so that a frame costs neither a search of the keys nor an
// acos; it starts over when given another track.
class TrackCursor {
 public:
  // Moves to `seconds` of `track`; the readings below are for that time.
  void Seek(const BoneTrack& track, float seconds);
  Quat Rotation() const;
  // `otherwise` for a track that leaves the position alone.
  Vec3 Position(const Vec3& otherwise) const;

 private:
  void Enter(std::size_t from, std::size_t to);

  const BoneTrack* track_ = nullptr;
  std::size_t from_ = 0;
  std::size_t to_ = 0;
  float t_ = 0.0f;
  // Of the segment entered: the key it ends on, on the same side of the
  // sphere as the one it starts from; whether the keys lie so close that
  // they are mixed linearly; whether the rotations, and the positions, are
  // equal (the start then holds over the segment); the angle between them and its sine.
  Quat target_ = IdentityQuat();
  bool linear_ = true;
  bool held_ = true;
  bool positionHeld_ = true;
  float angle_ = 0.0f;
  float sinAngle_ = 0.0f;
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

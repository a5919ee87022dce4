/*
 * Reads pose clips from JSON and samples their bone tracks. ReadTrack makes sure that every track
 * has keys in strictly rising time order, which the sampling relies on. TrackCursor does the
 * sampling: Seek finds the two keys around a time, Enter works out what stays the same between
 * them, and Rotation and Position then blend with the current t. Seek must therefore come before
 * either of them.
 */
#include "engine/anim/pose_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/anim/json_reader.h"

namespace engine {
namespace {

BoneTrack ReadTrack(const JsonReader& reader, float length) {
  const JsonReader track = reader.Object({"bone", "keys"});
  BoneTrack result;
  result.bone = track.At("bone").String();
  const std::vector<JsonReader> keys = track.At("keys").Items();
  if (keys.empty()) track.At("keys").Fail("a bone needs at least one key");
  // The first key decides for the whole track, so positions ends up either empty or as long as
  // times.
  const bool positioned = keys.front().Has("position");
  for (const JsonReader& keyReader : keys) {
    const JsonReader key = keyReader.Object({"time", "rotation", "position"});
    const float time = key.At("time").Number();
    if (time < 0.0f || time > length) key.At("time").Fail("must lie within the pose, 0.." + std::to_string(length) + " seconds");
    // Strictly rising times keep the gap between two keys above 0, which Seek divides by.
    if (!result.times.empty() && time <= result.times.back()) key.At("time").Fail("must be later than the key before");
    result.times.push_back(time);
    result.rotations.push_back(QuatFromEuler(key.At("rotation").Vector3()));
    if (key.Has("position") != positioned) key.Fail("give \"position\" in every key of a bone or in none");
    if (positioned) result.positions.push_back(key.At("position").Vector3());
  }
  return result;
}

StatePose ReadState(const JsonReader& reader) {
  const JsonReader state = reader.Object({"state", "length", "loop", "bones"});
  StatePose result;
  result.state = state.At("state").String();
  result.length = state.At("length").Number();
  if (!(result.length > 0.0f)) state.At("length").Fail("must be more than 0 seconds");
  if (state.Has("loop")) result.loop = state.At("loop").Bool();
  for (const JsonReader& track : state.At("bones").Items()) {
    BoneTrack read = ReadTrack(track, result.length);
    // Tested before the push, or the track would find itself.
    if (result.FindTrack(read.bone)) track.At("bone").Fail("a second track for bone \"" + read.bone + "\"");
    result.tracks.push_back(std::move(read));
  }
  return result;
}

}  // namespace

// Samples through a cursor made for this one call. The track needs at least one key, as ReadTrack
// ensures.
Quat BoneTrack::RotationAt(float seconds) const {
  TrackCursor cursor;
  cursor.Seek(*this, seconds);
  return cursor.Rotation();
}

std::optional<Vec3> BoneTrack::PositionAt(float seconds) const {
  if (positions.empty()) return std::nullopt;
  TrackCursor cursor;
  cursor.Seek(*this, seconds);
  // The fallback is never used here, as tracks without positions have already returned.
  return cursor.Position(Vec3(0.0f));
}

// The segment holds from the key `from_` (before the first key: from any
// time) to the key `to_` (after the last: for ever); at its start t is 0.
void TrackCursor::Seek(const BoneTrack& track, float seconds) {
  const std::vector<float>& times = track.times;
  const bool beforeFirst = from_ == 0 && to_ == 0;
  const bool afterLast = to_ + 1 == times.size() && from_ == to_;
  // Tests the track first, so that from_ and to_ index only the times they were found for. The
  // track is known by its address alone, so its keys must not change while a cursor is kept on it.
  const bool inside = &track == track_ && (beforeFirst || seconds >= times[from_]) &&
                      (afterLast || (beforeFirst ? seconds < times[0] : seconds < times[to_]));
  if (!inside) {
    track_ = &track;
    // Finds the first key later than `seconds`. With keys at 0, 0.5 and 1, a time of 0.7 gives
    // keys 1 and 2 and t 0.4; exactly 0.5 gives the same keys with t 0.
    const auto after = std::upper_bound(times.begin(), times.end(), seconds);
    const std::size_t to = static_cast<std::size_t>(after - times.begin());
    if (after == times.begin()) {
      Enter(0, 0);
    } else if (after == times.end()) {
      Enter(times.size() - 1, times.size() - 1);
    } else {
      Enter(to - 1, to);
    }
  }
  // Outside the keys both ends are the same key, and the division would be 0 by 0.
  t_ = from_ == to_ ? 0.0f : (seconds - times[from_]) / (times[to_] - times[from_]);
}

// The sums are glm::slerp's, with the acos and the sine of the whole angle
// worked out once per segment; then normalised, as Slerp does.
void TrackCursor::Enter(std::size_t from, std::size_t to) {
  from_ = from;
  to_ = to;
  const Quat& start = track_->rotations[from];
  const Quat& end = track_->rotations[to];
  // A quaternion and its negative are the same rotation; choosing the one nearer to the start
  // makes the blend turn the short way.
  target_ = glm::dot(start, end) < 0.0f ? -end : end;
  float cosTheta = glm::dot(start, target_);
  if (cosTheta < 0.0f) {
    target_ = -target_;
    cosTheta = -cosTheta;
  }
  // For nearly equal rotations the sine comes close to 0, and Rotation would divide by it, so
  // those are mixed linearly.
  linear_ = cosTheta > 1.0f - glm::epsilon<float>();
  angle_ = linear_ ? 0.0f : std::acos(cosTheta);
  sinAngle_ = linear_ ? 0.0f : std::sin(angle_);
  // When both keys are the same to the byte, t is held at 0, so that rounding cannot make a still
  // bone vary between them.
  held_ = std::memcmp(&start, &end, sizeof(Quat)) == 0;
  positionHeld_ = track_->positions.empty() ||
                  std::memcmp(&track_->positions[from], &track_->positions[to], sizeof(Vec3)) == 0;
}

Quat TrackCursor::Rotation() const {
  const Quat& start = track_->rotations[from_];
  const float t = held_ ? 0.0f : t_;
  if (linear_) {
    return glm::normalize(Quat(glm::mix(start.w, target_.w, t), glm::mix(start.x, target_.x, t),
                               glm::mix(start.y, target_.y, t), glm::mix(start.z, target_.z, t)));
  }
  // At 60 degrees and t 0.5 both weights are sin 30 / sin 60, about 0.577; at t 0 the start has
  // weight 1 and the target 0.
  return glm::normalize((std::sin((1.0f - t) * angle_) * start + std::sin(t * angle_) * target_) / sinAngle_);
}

// `otherwise` is returned for a track that has only rotations, so the caller decides where such a
// bone sits.
Vec3 TrackCursor::Position(const Vec3& otherwise) const {
  if (track_->positions.empty()) return otherwise;
  return glm::mix(track_->positions[from_], track_->positions[to_], positionHeld_ ? 0.0f : t_);
}

// Negative times count as 0. With length 2, 5 played seconds give 1 in a loop and 2 otherwise; 4
// seconds in a loop give 0, not 2.
float StatePose::TimeAt(double playedSeconds) const {
  const double played = std::max(0.0, playedSeconds);
  return static_cast<float>(loop ? std::fmod(played, static_cast<double>(length)) : std::min(played, double{length}));
}

// The pointer refers into `tracks`, so it holds only until that vector changes.
const BoneTrack* StatePose::FindTrack(std::string_view bone) const {
  for (const BoneTrack& track : tracks) {
    if (track.bone == bone) return &track;
  }
  return nullptr;
}

const StatePose* PoseClip::Find(std::string_view state) const {
  for (const StatePose& pose : states) {
    if (pose.state == state) return &pose;
  }
  return nullptr;
}

// An empty list of states is accepted, and Find then returns null for every name.
PoseClip ParsePoseClip(const nlohmann::json& document, const std::string& name) {
  const JsonReader root = JsonReader(document, name + ".json", "").Object({"states"});
  PoseClip clip;
  clip.name = name;
  for (const JsonReader& state : root.At("states").Items()) {
    StatePose read = ReadState(state);
    if (clip.Find(read.state)) state.At("state").Fail("a second pose for state \"" + read.state + "\"");
    clip.states.push_back(std::move(read));
  }
  return clip;
}

PoseClip ParsePoseClip(std::string_view text, const std::string& name) {
  return ParsePoseClip(ParseJsonText(text, name + ".json"), name);
}

}  // namespace engine

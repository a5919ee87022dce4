#include "engine/anim/pose_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/json_reader.h"

namespace engine {
namespace {

// The segment of `times` around `seconds`: the key before (or at) it, the
// key after it and how far between them it lies, 0..1.
struct Segment {
  std::size_t from = 0;
  std::size_t to = 0;
  float t = 0.0f;
};

Segment FindSegment(const std::vector<float>& times, float seconds) {
  const auto after = std::upper_bound(times.begin(), times.end(), seconds);
  if (after == times.begin()) return {};
  if (after == times.end()) return {times.size() - 1, times.size() - 1, 0.0f};
  const std::size_t to = static_cast<std::size_t>(after - times.begin());
  const std::size_t from = to - 1;
  return {from, to, (seconds - times[from]) / (times[to] - times[from])};
}

BoneTrack ReadTrack(const JsonReader& reader, float length) {
  const JsonReader track = reader.Object({"bone", "keys"});
  BoneTrack result;
  result.bone = track.At("bone").String();
  const std::vector<JsonReader> keys = track.At("keys").Items();
  if (keys.empty()) track.At("keys").Fail("a bone needs at least one key");
  const bool positioned = keys.front().Has("position");
  for (const JsonReader& keyReader : keys) {
    const JsonReader key = keyReader.Object({"time", "rotation", "position"});
    const float time = key.At("time").Number();
    if (time < 0.0f || time > length) key.At("time").Fail("must lie within the pose, 0.." + std::to_string(length) + " seconds");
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
    if (result.FindTrack(read.bone)) track.At("bone").Fail("a second track for bone \"" + read.bone + "\"");
    result.tracks.push_back(std::move(read));
  }
  return result;
}

}  // namespace

Quat BoneTrack::RotationAt(float seconds) const {
  const Segment segment = FindSegment(times, seconds);
  return Slerp(rotations[segment.from], rotations[segment.to], segment.t);
}

std::optional<Vec3> BoneTrack::PositionAt(float seconds) const {
  if (positions.empty()) return std::nullopt;
  const Segment segment = FindSegment(times, seconds);
  return glm::mix(positions[segment.from], positions[segment.to], segment.t);
}

float StatePose::TimeAt(double playedSeconds) const {
  const double played = std::max(0.0, playedSeconds);
  return static_cast<float>(loop ? std::fmod(played, static_cast<double>(length)) : std::min(played, double{length}));
}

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

/*
 * Turns a PoseClip into one flat string of bytes and back. Both directions walk the same nesting
 * (states, their tracks, their keys) in the same order, and no field is marked in the bytes, so a
 * change to one side needs the matching change to the other. Texts and lists carry their count in
 * front. Decoding does not test each read: Reader remembers a failure, and DecodePoseClip asks
 * about it once, at the end.
 */
#include "engine/anim/pose_clip_binary.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

class Writer {
 public:
  template <typename T>
  void Put(T value) {
    // Copies the value's memory as it stands, so a float comes back bit for bit and numbers lie in
    // the machine's own byte order.
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out_.append(bytes, sizeof value);
  }
  void PutText(const std::string& text) {
    Put(static_cast<std::uint32_t>(text.size()));
    out_.append(text);
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// Reads what Writer wrote; any read past the end, or a count larger than
// the bytes left could hold, turns it bad for good.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  template <typename T>
  T Get() {
    T value{};
    // at_ never passes the end, so the subtraction cannot wrap around.
    if (!ok_ || bytes_.size() - at_ < sizeof value) {
      ok_ = false;
      return value;
    }
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  std::string GetText() {
    const std::size_t size = Count(1);
    if (!ok_) return {};
    std::string text(bytes_.substr(at_, size));
    at_ += size;
    return text;
  }
  // A count of items at least `itemBytes` each.
  std::size_t Count(std::size_t itemBytes) {
    const auto count = Get<std::uint32_t>();
    // Keeps a damaged count from driving a long loop. With 100 bytes left and 20 an item, 5 passes
    // and 6 fails; dividing also avoids the overflow a product could have.
    if (ok_ && count > (bytes_.size() - at_) / itemBytes) ok_ = false;
    return ok_ ? count : 0;
  }
  void Fail() { ok_ = false; }
  bool Finished() const { return ok_ && at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

void PutTrack(Writer& out, const BoneTrack& track) {
  out.PutText(track.bone);
  out.Put(static_cast<std::uint32_t>(track.times.size()));
  out.Put(static_cast<std::uint8_t>(track.positions.empty() ? 0 : 1));
  for (std::size_t i = 0; i < track.times.size(); ++i) {
    const Quat& rotation = track.rotations[i];
    for (float value : {track.times[i], rotation.w, rotation.x, rotation.y, rotation.z}) out.Put(value);
    if (!track.positions.empty()) {
      for (int axis = 0; axis < 3; ++axis) out.Put(track.positions[i][axis]);
    }
  }
}

BoneTrack GetTrack(Reader& in) {
  BoneTrack track;
  track.bone = in.GetText();
  // Five floats, a time and a quaternion, are the least a key takes; the three of a position are
  // checked as they are read.
  const std::size_t keys = in.Count(5 * sizeof(float));
  const bool positioned = in.Get<std::uint8_t>() == 1;
  if (keys == 0) in.Fail();
  for (std::size_t i = 0; i < keys; ++i) {
    track.times.push_back(in.Get<float>());
    const float w = in.Get<float>();
    const float x = in.Get<float>();
    const float y = in.Get<float>();
    const float z = in.Get<float>();
    track.rotations.emplace_back(w, x, y, z);
    if (positioned) {
      Vec3 position;
      for (int axis = 0; axis < 3; ++axis) position[axis] = in.Get<float>();
      track.positions.push_back(position);
    }
  }
  return track;
}

}  // namespace

std::string EncodePoseClip(const PoseClip& clip) {
  Writer out;
  out.Put(static_cast<std::uint32_t>(clip.states.size()));
  for (const StatePose& state : clip.states) {
    out.PutText(state.state);
    out.Put(state.length);
    out.Put(static_cast<std::uint8_t>(state.loop ? 1 : 0));
    out.Put(static_cast<std::uint32_t>(state.tracks.size()));
    for (const BoneTrack& track : state.tracks) PutTrack(out, track);
  }
  return out.Take();
}

std::optional<PoseClip> DecodePoseClip(std::string_view bytes, std::string name) {
  Reader in(bytes);
  PoseClip clip;
  clip.name = std::move(name);
  const std::size_t states = in.Count(1);
  for (std::size_t s = 0; s < states; ++s) {
    StatePose state;
    state.state = in.GetText();
    state.length = in.Get<float>();
    state.loop = in.Get<std::uint8_t>() == 1;
    // Negated so that a NaN length fails too.
    if (!(state.length > 0.0f)) in.Fail();
    const std::size_t tracks = in.Count(1);
    for (std::size_t t = 0; t < tracks; ++t) state.tracks.push_back(GetTrack(in));
    clip.states.push_back(std::move(state));
  }
  // Bytes left over after the last state also reject the whole encoding.
  if (!in.Finished()) return std::nullopt;
  return clip;
}

}  // namespace engine

/*
 * Parses the rendering settings that are more than one plain value. Each Read checks the JSON,
 * builds the struct and wraps it in a constant setter; the read context goes unused because the
 * result depends on the JSON alone. Errors say only what was expected, without a file name.
 */
#include "engine/render/render_field_codecs.h"

namespace engine {

FieldSetter<FloatRange> FieldCodec<FloatRange>::Read(const nlohmann::json& value, FieldReadContext&) {
  if (value.is_number()) {
    const auto number = codec::ReadFloat(value);
    // A single 5 becomes {5, 5}, which Draw treats as fixed and returns without using the random
    // source.
    return codec::Constant(FloatRange{number, number});
  }
  if (!value.is_array() || value.size() != 2) throw ContentError("expected a number or [min, max]");
  const FloatRange range{codec::ReadFloat(value[0]),
                         codec::ReadFloat(value[1])};
  // [2, 2] passes, but [2, 1] is refused, not swapped.
  if (range.min > range.max) throw ContentError("expected [min, max] with min <= max");
  return codec::Constant(range);
}

FieldSetter<ParticleBurst> FieldCodec<ParticleBurst>::Read(const nlohmann::json& value, FieldReadContext&) {
  if (!value.is_object()) throw ContentError("expected a burst {\"time\": seconds, \"count\": particles}");
  ParticleBurst burst;
  for (const auto& [key, member] : value.items()) {
    if (key == "time") {
      burst.time = codec::ReadFloat(member);
    } else if (key == "count") {
      burst.count = codec::ReadIntegral<int>(member);
    } else {
      throw ContentError("unknown burst member \"" + key + "\" (expected \"time\" and \"count\")");
    }
  }
  // time may be left out and is then 0, the start of the cycle; without a count the burst would
  // emit nothing.
  if (!value.contains("count")) throw ContentError("a burst needs a \"count\"");
  if (burst.count < 0) throw ContentError("expected a burst count of 0 or more");
  return codec::Constant(burst);
}

FieldSetter<SkinnedPiece> FieldCodec<SkinnedPiece>::Read(const nlohmann::json& value, FieldReadContext&) {
  if (!value.is_object()) throw ContentError("expected a piece {\"bone\": index, \"shape\": name, ...}");
  if (!value.contains("bone")) throw ContentError("a piece needs a \"bone\"");
  SkinnedPiece piece;
  // Gathered separately because the members can come in any order, while the matrix needs all
  // three at once.
  Vec3 position(0.0f);
  Quat rotation = IdentityQuat();
  Vec3 scale(1.0f);
  for (const auto& [key, member] : value.items()) {
    if (key == "bone") {
      piece.bone = codec::ReadIntegral<int>(member);
      if (piece.bone < 0) throw ContentError("expected a bone index of 0 or more");
    } else if (key == "shape") {
      piece.shape = codec::ReadEnum<PrimitiveShape>(member);
    } else if (key == "position") {
      position = codec::ReadVec3(member);
    } else if (key == "rotation") {
      rotation = codec::ReadEuler(member);
    } else if (key == "scale") {
      scale = codec::ReadVec3(member);
    } else {
      throw ContentError("unknown piece member \"" + key +
                         "\" (expected \"bone\", \"shape\", \"position\", \"rotation\" and \"scale\")");
    }
  }
  // Applied right to left: scale, then rotation, then translation. With scale 2, no rotation and
  // position (0, 1, 0), the point (1, 0, 0) lands at (2, 1, 0); another order would scale or turn
  // the position too.
  piece.offset = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), scale);
  return codec::Constant(piece);
}

}  // namespace engine

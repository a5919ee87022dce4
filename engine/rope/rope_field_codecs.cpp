/*
 * Reads a control point from a JSON object or array and throws ContentError when the content does
 * not fit. Read picks the reader by the JSON kind, then checks the thickness once for both forms
 * before wrapping the point in a setter.
 */
#include "engine/rope/rope_field_codecs.h"

#include <string>

namespace engine {
namespace {

constexpr const char* kExpected =
    "expected a control point {\"position\": [x, y, z], \"thickness\": t}, [x, y, z] or [x, y, z, t]";

RopeControlPoint ReadObject(const nlohmann::json& value) {
  RopeControlPoint point;
  for (const auto& [key, member] : value.items()) {
    if (key == "position") {
      point.position = codec::ReadVec3(member);
    } else if (key == "thickness") {
      point.thickness = codec::ReadFloat(member);
    } else {
      // Rejecting unknown members turns a misspelt "thickness" into an error instead of a silent
      // default.
      throw ContentError("unknown control point member \"" + key + "\" (expected \"position\" and \"thickness\")");
    }
  }
  // Members may come in any order, so a missing position is known only after the loop.
  if (!value.contains("position")) throw ContentError("a control point needs a \"position\"");
  return point;
}

RopeControlPoint ReadArray(const nlohmann::json& value) {
  // Checking the size first keeps the indexing below in range.
  if (value.size() != 3 && value.size() != 4) throw ContentError(kExpected);
  RopeControlPoint point;
  for (std::size_t i = 0; i < 3; ++i) point.position[static_cast<int>(i)] = codec::ReadFloat(value[i]);
  if (value.size() == 4) point.thickness = codec::ReadFloat(value[3]);
  return point;
}

}  // namespace

FieldSetter<RopeControlPoint> FieldCodec<RopeControlPoint>::Read(const nlohmann::json& value, FieldReadContext&) {
  if (!value.is_object() && !value.is_array()) throw ContentError(kExpected);
  const RopeControlPoint point = value.is_object() ? ReadObject(value) : ReadArray(value);
  if (point.thickness < 0.0f) throw ContentError("expected a control point thickness of 0 or more");
  return codec::Constant(point);
}

}  // namespace engine

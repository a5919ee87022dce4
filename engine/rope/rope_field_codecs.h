// How content writes a rope's control point (rope_path.h):
//   {"position": [x, y, z], "thickness": t}   ("thickness" may be left out: 1)
//   [x, y, z]  or  [x, y, z, t]
#pragma once

#include "engine/assets/field_codecs.h"
#include "engine/rope/rope_path.h"

namespace engine {

template <>
struct FieldCodec<RopeControlPoint> {
  static FieldSetter<RopeControlPoint> Read(const nlohmann::json& value, FieldReadContext& context);
};

}  // namespace engine

// How content writes the particle settings that are more than one number:
//   FloatRange      2.5  or  [1, 3]
//   ParticleBurst   {"time": 0.5, "count": 30}   ("time" may be left out: 0)
#pragma once

#include "engine/assets/field_codecs.h"
#include "engine/render/particle.h"

namespace engine {

template <>
struct FieldCodec<FloatRange> {
  static FieldSetter<FloatRange> Read(const nlohmann::json& value, FieldReadContext& context);
};

template <>
struct FieldCodec<ParticleBurst> {
  static FieldSetter<ParticleBurst> Read(const nlohmann::json& value, FieldReadContext& context);
};

}  // namespace engine

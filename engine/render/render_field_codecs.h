// How content writes the rendering settings that are more than one number:
//   FloatRange      2.5  or  [1, 3]
//   ParticleBurst   {"time": 0.5, "count": 30}   ("time" may be left out: 0)
//   SkinnedPiece    {"bone": 2, "shape": "Sphere", "position": [0, 0.2, 0],
//                    "rotation": [0, 0, 90], "scale": [0.2, 0.2, 0.2]}
//                   (position, rotation in degrees and scale may be left out)
#pragma once

#include "engine/assets/field_codecs.h"
#include "engine/render/particle.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine {

template <>
struct FieldCodec<FloatRange> {
  static FieldSetter<FloatRange> Read(const nlohmann::json& value, FieldReadContext& context);
};

template <>
struct FieldCodec<ParticleBurst> {
  static FieldSetter<ParticleBurst> Read(const nlohmann::json& value, FieldReadContext& context);
};

template <>
struct FieldCodec<SkinnedPiece> {
  static FieldSetter<SkinnedPiece> Read(const nlohmann::json& value, FieldReadContext& context);
};

}  // namespace engine

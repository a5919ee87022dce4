// A material: how a surface looks. Loaded from content JSON files by
// resource path ("Materials/Gray" is Materials/Gray.json) and shared,
// read-only, by every renderer slot that names it.
//
//   {"color": "#808080", "emission": [0, 0, 0], "metallic": 0, "smoothness": 0.2}
//
// Every member is optional; an unknown member is an error.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/assets/asset_kind.h"
#include "engine/math/math.h"

namespace engine {

class ContentLibrary;

struct Material {
  // The resource path's last part ("Gray"), unless the file names it.
  std::string name;
  // Base color, linear RGBA, each channel 0..1; alpha below 1 blends.
  Vec4 color{1.0f};
  // Light the surface gives off by itself, linear RGB 0..1 (and above for glow).
  Vec3 emission{0.0f};
  // 0 (dielectric) .. 1 (metal).
  float metallic = 0.0f;
  // 0 (rough, wide highlights) .. 1 (mirror-like).
  float smoothness = 0.5f;
};

using MaterialRef = std::shared_ptr<const Material>;

template <>
struct AssetKind<Material> {
  static constexpr const char* kind = "material";
};

// Reads a material from the JSON of `file` (named in errors); throws
// ContentError naming the file and the member that is wrong.
Material ParseMaterial(const nlohmann::json& json, const std::string& file, const std::string& defaultName);

// Lets content fields of type MaterialRef load "material" assets.
void RegisterMaterialAssetKind(ContentLibrary& library);

}  // namespace engine

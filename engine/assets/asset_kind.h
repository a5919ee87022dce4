// Asset types that content files refer to by resource path declare their
// kind here, so that a field of type std::shared_ptr<const T> reads a path
// and loads the asset through ContentLibrary::LoadAsset(kind, path):
//
//   template <> struct engine::AssetKind<Material> {
//     static constexpr const char* kind = "material";
//   };
#pragma once

namespace engine {

template <typename T>
struct AssetKind;

}  // namespace engine

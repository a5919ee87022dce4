// A sprite: a picture for the user interface, read from a PNG file in
// content ("Sprites/Star" is Sprites/Star.png) and shared, read-only, by
// every image that shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_kind.h"

namespace engine {

class ContentLibrary;

struct Sprite {
  // The resource path's last part ("Star").
  std::string name;
  // Size in pixels.
  int width = 0;
  int height = 0;
  // RGBA, 8 bits a channel, width * height * 4 bytes, the top row first (as
  // stored in the PNG); kept for the renderer.
  std::vector<std::uint8_t> pixels;
};

using SpriteRef = std::shared_ptr<const Sprite>;

template <>
struct AssetKind<Sprite> {
  static constexpr const char* kind = "sprite";
};

// Reads the PNG at `path`; throws ContentError naming `shownName` (the file
// as content names it) and what is wrong.
Sprite ReadSpritePng(const std::string& path, const std::string& shownName, std::string name);

// Lets content fields of type SpriteRef load "sprite" assets.
void RegisterSpriteAssetKind(ContentLibrary& library);

}  // namespace engine

// A sprite: a picture for the user interface, read from a PNG file in
// content ("Sprites/Star" is Sprites/Star.png) and shared, read-only, by
// every image that shows it.
//
// Loading reads the file and its header (size, a readable PNG); the pixels
// are decoded the first time a renderer asks for them, so a run that draws
// nothing (headless) never pays for decoding.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_kind.h"

namespace engine {

class ContentLibrary;

class Sprite {
 public:
  // `png`: the file's bytes, whose header has been checked; `shownName`
  // names the file in the error when its pixels cannot be decoded.
  Sprite(std::string name, int width, int height, std::vector<std::uint8_t> png, std::string shownName);

  // The resource path's last part ("Star").
  std::string name;
  // Size in pixels.
  int width = 0;
  int height = 0;

  // RGBA, 8 bits a channel, width * height * 4 bytes, the top row first (as
  // stored in the PNG), decoded on the first call. Empty when the file's
  // data is damaged: that is logged once, naming the file.
  const std::vector<std::uint8_t>& Pixels() const;

 private:
  std::string shownName_;
  // Until the first Pixels(): the PNG's bytes. Decoding is a cache of the
  // same picture, so it may happen behind a const sprite.
  mutable std::vector<std::uint8_t> png_;
  mutable std::optional<std::vector<std::uint8_t>> pixels_;
};

using SpriteRef = std::shared_ptr<const Sprite>;

template <>
struct AssetKind<Sprite> {
  static constexpr const char* kind = "sprite";
};

// Reads the PNG at `path` and checks its header; throws ContentError naming
// `shownName` (the file as content names it) and what is wrong.
Sprite ReadSpritePng(const std::string& path, const std::string& shownName, std::string name);

// Lets content fields of type SpriteRef load "sprite" assets.
void RegisterSpriteAssetKind(ContentLibrary& library);

}  // namespace engine

#include "engine/ui/sprite.h"

#include <stb_image.h>

#include <fstream>
#include <iterator>
#include <limits>

#include "engine/assets/content.h"

namespace engine {
namespace {

constexpr int kChannels = 4;  // RGBA
// Far above any sprite the game draws (the largest is 800 pixels wide), and
// small enough that decoding one never takes more than 64 MiB.
constexpr int kLargestSide = 4096;

std::string LastPart(std::string_view resourcePath) {
  const auto slash = resourcePath.find_last_of('/');
  return std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
}

std::shared_ptr<const void> LoadSprite(ContentLibrary& library, std::string_view resourcePath) {
  const std::string file = std::string(resourcePath) + ".png";
  const std::optional<std::string> found = library.Resolve(resourcePath, ".png");
  if (!found) throw ContentError("content error in " + file + ": no such sprite in the content folders");
  return std::make_shared<const Sprite>(ReadSpritePng(*found, file, LastPart(resourcePath)));
}

}  // namespace

Sprite ReadSpritePng(const std::string& path, const std::string& shownName, std::string name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError("content error in " + shownName + ": the file cannot be opened");
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw ContentError("content error in " + shownName + ": the file is too large for a sprite");
  }
  int width = 0;
  int height = 0;
  int channelsInFile = 0;
  const bool readable =
      stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channelsInFile);
  if (readable && (width > kLargestSide || height > kLargestSide)) {
    throw ContentError("content error in " + shownName + ": " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels; a sprite is at most " + std::to_string(kLargestSide) +
                       " a side");
  }
  stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                           &channelsInFile, kChannels);
  if (!decoded) {
    const char* reason = stbi_failure_reason();
    throw ContentError("content error in " + shownName + ": not a readable PNG (" +
                       (reason ? reason : "unknown reason") + ")");
  }
  Sprite sprite;
  sprite.name = std::move(name);
  sprite.width = width;
  sprite.height = height;
  sprite.pixels.assign(decoded, decoded + static_cast<std::size_t>(width) * height * kChannels);
  stbi_image_free(decoded);
  return sprite;
}

void RegisterSpriteAssetKind(ContentLibrary& library) {
  library.RegisterAssetKind(AssetKind<Sprite>::kind, LoadSprite);
}

}  // namespace engine

/*
 * Loads sprites in two stages. The content library calls the loader, which resolves the path,
 * reads the whole file and checks only its header, throwing on failure. The sprite then keeps the
 * encoded bytes until its pixels are first requested, and from then on serves the decoded copy. A
 * failure at that later stage is logged instead of thrown, and leaves the picture empty.
 */
#include "engine/ui/sprite.h"

#include <stb_image.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "engine/assets/content.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kChannels = 4;  // RGBA
// Far above any sprite the game draws (the largest is 800 pixels wide), and
// small enough that decoding one never takes more than 64 MiB.
constexpr int kLargestSide = 4096;

std::string LastPart(std::string_view resourcePath) {
  const auto slash = resourcePath.find_last_of('/');
  // "Sprites/Star" gives "Star"; a path without a slash is returned whole.
  return std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
}

std::shared_ptr<const void> LoadSprite(ContentLibrary& library, std::string_view resourcePath) {
  const std::string file = std::string(resourcePath) + ".png";
  const std::optional<std::string> found = library.Resolve(resourcePath, ".png");
  if (!found) throw ContentError("content error in " + file + ": no such sprite in the content folders");
  // The resolved path opens the file, while the content path goes into error messages, so they
  // name what an author wrote.
  return std::make_shared<const Sprite>(ReadSpritePng(*found, file, LastPart(resourcePath)));
}

std::string FailureReason() {
  const char* reason = stbi_failure_reason();
  // Building a std::string from a null pointer is undefined, so a missing reason gets a text of
  // its own.
  return reason ? reason : "unknown reason";
}

}  // namespace

Sprite::Sprite(std::string spriteName, int spriteWidth, int spriteHeight, std::vector<std::uint8_t> png,
               std::string shownName)
    : name(std::move(spriteName)),
      width(spriteWidth),
      height(spriteHeight),
      shownName_(std::move(shownName)),
      png_(std::move(png)) {}

const std::vector<std::uint8_t>& Sprite::Pixels() const {
  if (pixels_) return *pixels_;
  // Filled with an empty vector before decoding, so a failed decode also counts as done: later
  // calls return at the top and neither retry nor log again.
  pixels_.emplace();
  int decodedWidth = 0;
  int decodedHeight = 0;
  int channelsInFile = 0;
  // Asking for four channels makes the decoder expand grey or RGB files, so the byte count below
  // holds whatever channelsInFile says.
  stbi_uc* decoded = stbi_load_from_memory(png_.data(), static_cast<int>(png_.size()), &decodedWidth,
                                           &decodedHeight, &channelsInFile, kChannels);
  if (decoded) {
    // The cast comes first so that the product is worked out in size_t and not in int.
    pixels_->assign(decoded, decoded + static_cast<std::size_t>(decodedWidth) * decodedHeight * kChannels);
    stbi_image_free(decoded);
  } else {
    Log::Error("content error in " + shownName_ + ": not a readable PNG (" + FailureReason() + ")");
  }
  png_ = {};
  return *pixels_;
}

Sprite ReadSpritePng(const std::string& path, const std::string& shownName, std::string name) {
  // One open, one look at the open file and one read: a level loads a few
  // dozen sprites, where a stream's seeks cost more than the reading.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) throw ContentError("content error in " + shownName + ": the file cannot be opened");
  // Closes the descriptor on every way out, including the throws below.
  struct Closer {
    int descriptor;
    ~Closer() { ::close(descriptor); }
  } closer{descriptor};
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) throw ContentError("content error in " + shownName + ": the file cannot be read");
  // The decoder takes lengths as int, so a larger file could not be passed to it whole.
  if (status.st_size < 0 || status.st_size > std::numeric_limits<int>::max()) {
    throw ContentError("content error in " + shownName + ": the file is too large for a sprite");
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
  // A read may return fewer bytes than asked, so this continues from where the last one stopped.
  // An empty file skips the loop and is refused by the header check.
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t got = ::read(descriptor, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    // Zero here means the file ended before the size reported by fstat, which would leave the tail
    // of the buffer as zeros.
    if (got <= 0) throw ContentError("content error in " + shownName + ": the file cannot be read");
    done += static_cast<std::size_t>(got);
  }
  int width = 0;
  int height = 0;
  int channelsInFile = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channelsInFile)) {
    throw ContentError("content error in " + shownName + ": not a readable PNG (" + FailureReason() + ")");
  }
  // Checked from the header, before any pixel memory is taken: 4096 a side passes, 4097 does not.
  if (width > kLargestSide || height > kLargestSide) {
    throw ContentError("content error in " + shownName + ": " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels; a sprite is at most " + std::to_string(kLargestSide) +
                       " a side");
  }
  return Sprite(std::move(name), width, height, std::move(bytes), shownName);
}

void RegisterSpriteAssetKind(ContentLibrary& library) {
  library.RegisterAssetKind(AssetKind<Sprite>::kind, LoadSprite);
}

}  // namespace engine

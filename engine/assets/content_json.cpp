#include "engine/assets/content_json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/assets/content.h"
#include "engine/assets/content_cache.h"

namespace engine {
namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the
// rest ("parse error at line 3, column 5: ...") is what an author needs.
std::string WithoutExceptionId(const char* what) {
  std::string text = what;
  if (!text.empty() && text.front() == '[') {
    const std::size_t end = text.find("] ");
    if (end != std::string::npos) text.erase(0, end + 2);
  }
  return text;
}

// The most arrays and objects open at once anywhere in `text`, counting
// brackets outside strings as the parser would see them. Stops counting
// past `limit`.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// Whether `bytes` are one whole CBOR item whose arrays and maps nest at most
// `limit` deep. The decoder descends by recursion, so a cache entry is
// walked here first, with a stack of its own: an entry that was not written
// from a file within the nesting limit is passed over instead of decoded.
bool CborWithinDepth(std::string_view bytes, std::size_t limit) {
  constexpr std::uint64_t kUntilBreak = UINT64_MAX;
  std::vector<std::uint64_t> itemsLeft;  // per open array, map or chunked string
  std::size_t at = 0;
  const auto readArgument = [&](std::size_t width, std::uint64_t& value) {
    if (bytes.size() - at < width) return false;
    value = 0;
    for (std::size_t i = 0; i < width; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at++]);
    return true;
  };
  do {
    if (at >= bytes.size()) return false;
    const auto initial = static_cast<std::uint8_t>(bytes[at++]);
    const int major = initial >> 5;
    const int info = initial & 31;
    if (info == 31 && major == 7) {  // the break closing a container of unknown length
      if (itemsLeft.empty() || itemsLeft.back() != kUntilBreak) return false;
      itemsLeft.pop_back();
    } else if (info == 31) {
      if (major < 2 || major > 5) return false;
      itemsLeft.push_back(kUntilBreak);
      if (itemsLeft.size() > limit) return false;
      continue;
    } else {
      if (info >= 28) return false;
      std::uint64_t argument = static_cast<std::uint64_t>(info);
      if (info >= 24 && !readArgument(std::size_t{1} << (info - 24), argument)) return false;
      if (major == 2 || major == 3) {
        if (argument > bytes.size() - at) return false;
        at += static_cast<std::size_t>(argument);
      } else if (major == 4 || major == 5) {
        // Every item takes at least a byte, which also keeps the count of a
        // map's keys and values from overflowing.
        if (argument > bytes.size()) return false;
        if (argument > 0) {
          itemsLeft.push_back(major == 5 ? argument * 2 : argument);
          if (itemsLeft.size() > limit) return false;
          continue;
        }
      } else if (major == 6) {
        if (itemsLeft.empty()) return false;
        continue;  // a tag and the item after it count as one
      }
    }
    // One item has ended: count it off the container it is in, and close
    // every container it fills.
    while (!itemsLeft.empty() && itemsLeft.back() != kUntilBreak && --itemsLeft.back() == 0) itemsLeft.pop_back();
  } while (!itemsLeft.empty());
  return at == bytes.size();
}

// A small file (a material) parses in less time than opening its entry.
constexpr std::size_t kSmallestCached = 4096;
// A tree is read back in a fraction of the time it takes to parse and
// build: a weapon's or a small level's template is worth an entry.
constexpr std::size_t kSmallestCachedTree = 1024;

}  // namespace

std::string ReadContentFile(const std::string& file) {
  // One open and one look at the open file (instead of asking the file
  // system about the path three times): a content load reads many small
  // files, where these calls cost more than reading.
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) throw ContentError("cannot open the file");
  struct Closer {
    int descriptor;
    ~Closer() { ::close(descriptor); }
  } closer{descriptor};
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) throw ContentError("cannot open the file");
  if (S_ISDIR(status.st_mode)) throw ContentError("a folder stands where the file should be");
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  if (size > kMaxContentFileBytes) {
    throw ContentError("the file is larger than " + std::to_string(kMaxContentFileBytes >> 20) + " MiB");
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t got = ::read(descriptor, text.data() + done, text.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw ContentError("cannot read the file");
    done += static_cast<std::size_t>(got);
  }
  return text;
}

nlohmann::json ParseContentJson(std::string_view text) {
  // The callback sees the depth of each array or object as it opens, so a
  // file nested too deeply stops there instead of being built first.
  const auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, const nlohmann::json&) {
    const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                       event == nlohmann::json::parse_event_t::array_start;
    if (opens && depth >= kMaxContentJsonDepth) {
      throw ContentError("bad JSON: nested deeper than " + std::to_string(kMaxContentJsonDepth) + " levels");
    }
    return true;
  };
  try {
    // A file within the limit, as nearly every one is, is parsed without a
    // callback on every value, which is much the faster parser; the same
    // file gives the same value or the same error either way.
    if (NestingDepth(text, kMaxContentJsonDepth) <= kMaxContentJsonDepth) return nlohmann::json::parse(text);
    return nlohmann::json::parse(text, limitDepth);
  } catch (const nlohmann::json::exception& error) {
    throw ContentError("bad JSON: " + WithoutExceptionId(error.what()));
  }
}

nlohmann::json ParseContentJson(std::string_view text, const ContentCache* cache, std::string_view file) {
  // A new encoding takes a new kind, so no run reads an entry of another.
  static constexpr const char* kKind = "json1";
  if (!cache || text.size() < kSmallestCached) return ParseContentJson(text);
  const std::optional<std::string> stored = cache->Find(kKind, file, text);
  if (stored && CborWithinDepth(*stored, static_cast<std::size_t>(kMaxContentJsonDepth))) {
    nlohmann::json value = nlohmann::json::from_cbor(*stored, true, false);
    if (!value.is_discarded()) return value;
  }
  nlohmann::json value = ParseContentJson(text);
  const std::vector<std::uint8_t> binary = nlohmann::json::to_cbor(value);
  cache->Store(kKind, file, text, std::string_view(reinterpret_cast<const char*>(binary.data()), binary.size()));
  return value;
}

ContentTree ParseContentTree(std::string_view text, const ContentCache* cache, std::string_view file) {
  // A new encoding takes a new kind, so no run reads an entry of another.
  static constexpr const char* kKind = "tree1";
  if (!cache || text.size() < kSmallestCachedTree) return ContentTree::FromJson(ParseContentJson(text));
  if (const std::optional<std::string> stored = cache->Find(kKind, file, text)) {
    if (std::optional<ContentTree> tree = ContentTree::Deserialize(*stored, kMaxContentJsonDepth)) {
      return std::move(*tree);
    }
  }
  ContentTree tree = ContentTree::FromJson(ParseContentJson(text));
  cache->Store(kKind, file, text, tree.Serialize());
  return tree;
}

}  // namespace engine

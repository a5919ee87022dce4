// Reading content files within limits that no real content comes near, so
// that a damaged or hostile file is a content error instead of a stack
// overflow or an exhausted memory. The shipped content uses at most a
// 73 KB file, JSON nested 24 levels deep, 214 nodes in one instantiated
// template and templates loaded 2 deep (a level and its characters).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/assets/content_tree.h"

namespace engine {

inline constexpr std::uintmax_t kMaxContentFileBytes = 8u << 20;  // 8 MiB
inline constexpr int kMaxContentJsonDepth = 128;                    // nested arrays and objects
inline constexpr int kMaxTemplateNodes = 20000;                     // nodes in one template, nested ones included
inline constexpr int kMaxTemplateChain = 16;                        // templates loading templates

// Whether a number read from content can be stored in a float as it is.
inline bool FitsInFloat(double value) {
  return std::isfinite(value) && std::abs(value) <= std::numeric_limits<float>::max();
}

// The bytes of the content file at `file` (a path on disk). Throws
// ContentError with the reason alone ("the file is larger than 8 MiB");
// callers add the file's name.
std::string ReadContentFile(const std::string& file);

// Parses a content file's text. Every JSON error (bad syntax, a number too
// large for a double, nesting deeper than kMaxContentJsonDepth) throws
// ContentError with the reason alone.
nlohmann::json ParseContentJson(std::string_view text);

class ContentCache;
// The same, through `cache` when there is one: a file (read from `file`)
// whose very bytes were parsed before is read back from the binary form
// (CBOR) stored then, which gives the same value; otherwise it is parsed
// and stored. A file with an error is never stored, so it fails the same
// way every time.
nlohmann::json ParseContentJson(std::string_view text, const ContentCache* cache, std::string_view file);

// A content file's text as a flat tree (content_tree.h), through `cache`
// when there is one: a file whose very bytes were parsed before is read
// back from the tree stored then; otherwise it is parsed (as
// ParseContentJson does, with the same errors) and the tree stored.
ContentTree ParseContentTree(std::string_view text, const ContentCache* cache, std::string_view file);

}  // namespace engine

// Arbitrary bytes as a content tree's stored form (as read back from the
// content cache) and as a content file's text. What must hold:
//   - a stored form is refused, or gives a tree that can be walked whole
//     (every key, element, member and string) and whose value, stored and
//     read back, is the same value;
//   - a text that parses gives a tree holding exactly the parsed value,
//     before and after storing it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/assets/content.h"
#include "engine/assets/content_json.h"
#include "engine/assets/content_tree.h"

namespace {

constexpr std::size_t kDepth = engine::kMaxContentJsonDepth;

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

// Touches every part of a value; returns the number of values in it.
std::size_t Walk(const engine::ContentTree::Value& value, std::size_t depth) {
  Require(depth <= kDepth, "a tree is no deeper than allowed");
  std::size_t count = 1;
  const std::string_view text = value.String();
  Require(value.IsString() || text.empty(), "only strings have text");
  for (std::size_t i = 0; i < value.Size(); ++i) {
    if (value.IsObject()) {
      const std::string_view key = value.KeyAt(i);
      Require(value.Find(key).has_value(), "every key is found");
    }
    count += Walk(value.At(i), depth + 1);
  }
  return count;
}

// A value's tree, stored and read back, holds the same value, bit for bit
// (compared by stored form, since a stored number may be a NaN).
void RequireStoresAlike(const nlohmann::json& json) {
  const std::string stored = engine::ContentTree::FromJson(json).Serialize();
  const std::optional<engine::ContentTree> back = engine::ContentTree::Deserialize(stored, kDepth);
  Require(back.has_value(), "a stored tree is read back");
  Require(engine::ContentTree::FromJson(back->Root().ToJson()).Serialize() == stored,
          "a tree read back holds the value stored");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const std::optional<engine::ContentTree> tree = engine::ContentTree::Deserialize(bytes, kDepth)) {
    Walk(tree->Root(), 0);
    RequireStoresAlike(tree->Root().ToJson());
  }
  nlohmann::json parsed;
  try {
    parsed = engine::ParseContentJson(bytes);
  } catch (const engine::ContentError&) {
    return 0;
  }
  Require(engine::ContentTree::FromJson(parsed).Root().ToJson() == parsed, "a parsed file's tree holds its value");
  RequireStoresAlike(parsed);
  return 0;
}

#include "engine/assets/content_tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/content_json.h"

namespace engine {
namespace {

constexpr std::size_t kDepth = 128;

// Every key of every object, in the order a tree gives them, beside the
// order nlohmann gives them, and each found by Find.
void ExpectSameMembers(const ContentTree::Value& value, const nlohmann::json& json) {
  if (json.is_object()) {
    ASSERT_EQ(value.Size(), json.size());
    std::size_t i = 0;
    for (const auto& [key, member] : json.items()) {
      EXPECT_EQ(value.KeyAt(i), key);
      const std::optional<ContentTree::Value> found = value.Find(key);
      ASSERT_TRUE(found) << key;
      EXPECT_EQ(found->ToJson(), member) << key;
      ExpectSameMembers(value.At(i), member);
      ++i;
    }
    EXPECT_FALSE(value.Find("not a key"));
  } else if (json.is_array()) {
    ASSERT_EQ(value.Size(), json.size());
    for (std::size_t i = 0; i < json.size(); ++i) ExpectSameMembers(value.At(i), json[i]);
  }
}

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A tree holds, and gives back from its stored form, exactly the parsed
// value: numbers of the same kind (1.0 stays a float, a large count
// unsigned), strings with any bytes, keys in nlohmann's order and a key
// written twice once, with its last value, as parsing keeps it.
TEST(ContentTree, HoldsExactlyWhatParsingGives) {
  const std::vector<std::string> texts = {
      "null", "true", "0", "-7", "18446744073709551615", "1.0", "-0.0", "1e-300", "\"\"",
      R"("\u00e9\"\\ \u0000 end")",
      R"({"b": 1, "a": [1, -2, 3.5, "x", null, false, {}, []], "A": {"z": {"y": {}}}, "": 0})",
      R"({"k": 1, "j": 2, "k": 3})",
      "[[], {}, [[]], {\"a\": {}}]",
      Nested(static_cast<int>(kDepth)),
  };
  for (const std::string& text : texts) {
    const nlohmann::json parsed = ParseContentJson(text);
    const ContentTree tree = ContentTree::FromJson(parsed);
    EXPECT_EQ(tree.Root().ToJson().dump(), parsed.dump()) << text;
    const std::optional<ContentTree> back = ContentTree::Deserialize(tree.Serialize(), kDepth);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->Root().ToJson().dump(), parsed.dump()) << text;
    EXPECT_EQ(back->Serialize(), tree.Serialize()) << text;
    ExpectSameMembers(back->Root(), parsed);
  }
}

// The stored form of {"a": [1, 2], "b": "xy"}: entries 0 the object,
// 1 "a", 2 the array, 3 and 4 its numbers, 5 "b", 6 "xy"; slots
// 1 2 5 6 (the object's) then 3 4 (the array's); text "abxy".
class StoredTree {
 public:
  StoredTree() : bytes(ContentTree::FromJson(nlohmann::json::parse(R"({"a": [1, 2], "b": "xy"})")).Serialize()) {}

  static constexpr std::size_t kHeader = 8 + 12;
  static constexpr std::size_t kEntry = 13;
  static constexpr std::size_t kEntries = 7;

  void SetKind(std::size_t entry, std::uint8_t kind) { bytes[kHeader + entry * kEntry] = static_cast<char>(kind); }
  void SetCount(std::size_t entry, std::uint32_t count) { Put(kHeader + entry * kEntry + 1, count); }
  void SetPayload(std::size_t entry, std::uint64_t payload) { Put(kHeader + entry * kEntry + 5, payload); }
  void SetSlot(std::size_t slot, std::uint32_t entry) { Put(kHeader + kEntries * kEntry + slot * 4, entry); }

  std::string bytes;

 private:
  template <typename T>
  void Put(std::size_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
  }
};

// Whatever is wrong with a stored form, it is refused as a whole: nothing
// that is read from it can lead outside its tables or round in a circle.
TEST(ContentTree, AStoredFormThatIsNotOneWholeTreeIsRefused) {
  const StoredTree whole;
  ASSERT_TRUE(ContentTree::Deserialize(whole.bytes, kDepth));
  for (std::size_t size = 0; size < whole.bytes.size(); ++size) {
    EXPECT_FALSE(ContentTree::Deserialize(std::string_view(whole.bytes).substr(0, size), kDepth)) << "cut to " << size;
  }
  EXPECT_FALSE(ContentTree::Deserialize(whole.bytes + '\0', kDepth));

  struct Damage {
    const char* name;
    std::function<void(StoredTree&)> apply;
  };
  const std::vector<Damage> damages = {
      {"another magic", [](StoredTree& t) { t.bytes[7] = '2'; }},
      {"no such kind", [](StoredTree& t) { t.SetKind(3, 9); }},
      {"a string past the text", [](StoredTree& t) { t.SetCount(6, 40); }},
      {"a string starting past the text", [](StoredTree& t) { t.SetPayload(6, ~0ull); }},
      {"an array past the slots", [](StoredTree& t) { t.SetCount(2, 3); }},
      {"an array starting past the slots", [](StoredTree& t) { t.SetPayload(2, 1ull << 40); }},
      {"a slot past the entries", [](StoredTree& t) { t.SetSlot(4, 7); }},
      {"a slot naming the root", [](StoredTree& t) { t.SetSlot(4, 0); }},
      {"a slot naming its own container", [](StoredTree& t) { t.SetSlot(4, 2); }},
      {"two slots naming one entry", [](StoredTree& t) { t.SetSlot(5, 3); }},
      {"an entry no slot names", [](StoredTree& t) { t.SetCount(2, 1); }},
      {"a key that is not a string", [](StoredTree& t) { t.SetKind(5, 3); }},
      {"keys out of order", [](StoredTree& t) {
         t.SetSlot(0, 5);
         t.SetSlot(1, 6);
         t.SetSlot(2, 1);
         t.SetSlot(3, 2);
       }},
      {"a key twice", [](StoredTree& t) { t.SetPayload(5, 0); }},
  };
  for (const Damage& damage : damages) {
    StoredTree damaged;
    damage.apply(damaged);
    EXPECT_FALSE(ContentTree::Deserialize(damaged.bytes, kDepth)) << damage.name;
  }

  // Nesting: a tree as deep as allowed is read, one deeper is not.
  const ContentTree deep = ContentTree::FromJson(nlohmann::json::parse(Nested(5)));
  EXPECT_TRUE(ContentTree::Deserialize(deep.Serialize(), 5));
  EXPECT_FALSE(ContentTree::Deserialize(deep.Serialize(), 4));
}

}  // namespace
}  // namespace engine

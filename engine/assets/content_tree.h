// A JSON value held flat: every value one fixed-size entry in one table,
// the elements and members of arrays and objects in a second, the text of
// strings and keys in a third. Reading it back from the content cache is a
// check and a copy of three tables, where building nlohmann's tree of maps
// allocates for every value. It holds exactly what the parsed JSON holds:
// an object's members in nlohmann's order (by key, each key once), numbers
// as the same integers, unsigned integers or doubles.
//
// The stored form (Serialize) is checked in full when read back
// (Deserialize): every index within its table, a tree (each value below
// one parent, after it), keys strings in increasing order, arrays and
// objects nested at most as deep as a content file may be. Anything else
// is not a stored tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentTree {
  struct Entry;

 public:
  enum class Kind : std::uint8_t { Null, False, True, Integer, Unsigned, Float, String, Array, Object };

  // One value of a tree; a small handle, valid while its tree lives.
  class Value {
   public:
    Kind GetKind() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    // The text of a string (empty for any other kind).
    std::string_view String() const;
    // Elements of an array, members of an object; 0 for other kinds.
    std::size_t Size() const;
    // Element `i` of an array, or the value of member `i` of an object.
    Value At(std::size_t i) const;
    // The key of member `i` of an object.
    std::string_view KeyAt(std::size_t i) const;
    // The member with this key of an object; nullopt when it has none (or
    // this is not an object).
    std::optional<Value> Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key).has_value(); }

    // The same value as nlohmann's JSON, for readers that take that.
    nlohmann::json ToJson() const;

   private:
    friend class ContentTree;
    Value(const ContentTree* tree, std::uint32_t index) : tree_(tree), index_(index) {}
    const Entry& entry() const;
    Value Slot(std::size_t slot) const;

    const ContentTree* tree_;
    std::uint32_t index_;
  };

  static ContentTree FromJson(const nlohmann::json& value);
  // The stored form, the same bytes for the same value.
  std::string Serialize() const;
  // A tree from its stored form, with arrays and objects nested at most
  // `maxDepth` deep; nullopt when the bytes are not such a tree.
  static std::optional<ContentTree> Deserialize(std::string_view bytes, std::size_t maxDepth);

  Value Root() const { return Value(this, 0); }

 private:
  struct Entry {
    Kind kind = Kind::Null;
    std::uint32_t count = 0;     // string: bytes; array: elements; object: members
    std::uint64_t payload = 0;   // numbers: their bits; string: offset in text_; array, object: first slot
  };

  std::uint32_t Add(const nlohmann::json& value);
  std::uint32_t AddString(std::string_view text);

  std::vector<Entry> entries_;       // entry 0 is the root
  std::vector<std::uint32_t> slots_; // array: element entries; object: key entry, value entry, ...
  std::string text_;
};

inline const ContentTree::Entry& ContentTree::Value::entry() const { return tree_->entries_[index_]; }
inline ContentTree::Value ContentTree::Value::Slot(std::size_t slot) const {
  return Value(tree_, tree_->slots_[slot]);
}
inline ContentTree::Kind ContentTree::Value::GetKind() const { return entry().kind; }
inline std::size_t ContentTree::Value::Size() const { return IsArray() || IsObject() ? entry().count : 0; }

}  // namespace engine

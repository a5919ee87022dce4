/*
 * Turns parsed JSON into three flat tables and back, and packs those tables into one byte string
 * for storage. Add walks a JSON value depth first, appending entries, slots and text, and Value
 * handles then read the tables by index. Serialize writes the tables one after another behind a
 * short header. Deserialize checks the bytes before it hands out a tree, because the accessors do
 * not test the indices they follow. That check and Find both depend on parents standing before
 * their children and on keys being in increasing order.
 */
#include "engine/assets/content_tree.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {
namespace {

constexpr char kMagic[8] = {'R', 'R', 'T', 'R', 'E', 'E', '0', '1'};
constexpr std::size_t kCountsBytes = 3 * sizeof(std::uint32_t);
// Packed as kind, count and payload, 1 + 4 + 8 = 13 bytes, without the padding an Entry has in
// memory. Deserialize reads at the matching offsets 0, 1 and 5.
constexpr std::size_t kEntryBytes = 1 + sizeof(std::uint32_t) + sizeof(std::uint64_t);
constexpr std::size_t kSlotBytes = sizeof(std::uint32_t);

// Writes the value's bytes in the machine's own order, and Get reads them the same way, so the
// stored form is tied to that byte order.
template <typename T>
void Put(std::string& out, T value) {
  char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  out.append(bytes, sizeof value);
}

// The same bits read as another type of their size (the web build's C++
// library has no std::bit_cast).
template <typename To, typename From>
To SameBits(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// Copies rather than casting the pointer, since 13-byte entries leave numbers at unaligned
// addresses.
template <typename T>
T Get(const char* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// Counts and entry indices are held in 32 bits; a larger size throws instead of being cut short.
std::uint32_t CountOf(std::size_t size) {
  if (size > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too large for a content tree");
  return static_cast<std::uint32_t>(size);
}

}  // namespace

std::string_view ContentTree::Value::String() const {
  if (!IsString()) return {};
  return std::string_view(tree_->text_).substr(entry().payload, entry().count);
}

// Object slots alternate key and value, so member 1 has its key at payload + 2 and its value at
// payload + 3. Nothing checks `i`: it must be below Size().
ContentTree::Value ContentTree::Value::At(std::size_t i) const {
  return IsObject() ? Slot(entry().payload + 2 * i + 1) : Slot(entry().payload + i);
}

std::string_view ContentTree::Value::KeyAt(std::size_t i) const { return Slot(entry().payload + 2 * i).String(); }

std::optional<ContentTree::Value> ContentTree::Value::Find(std::string_view key) const {
  if (!IsObject()) return std::nullopt;
  // Keys are stored in increasing order.
  std::size_t low = 0;
  // The range excludes `high`. With keys a, c, e and "d" sought, the middle is c, then e, and the
  // range closes at 2 with no match.
  std::size_t high = entry().count;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const int order = KeyAt(middle).compare(key);
    if (order == 0) return At(middle);
    if (order < 0) low = middle + 1;
    else high = middle;
  }
  return std::nullopt;
}

nlohmann::json ContentTree::Value::ToJson() const {
  const Entry& e = entry();
  switch (e.kind) {
    case Kind::Null: return nullptr;
    case Kind::False: return false;
    case Kind::True: return true;
    case Kind::Integer: return SameBits<std::int64_t>(e.payload);
    case Kind::Unsigned: return e.payload;
    case Kind::Float: return SameBits<double>(e.payload);
    case Kind::String: return std::string(String());
    case Kind::Array: {
      nlohmann::json array = nlohmann::json::array();
      array.get_ref<nlohmann::json::array_t&>().reserve(e.count);
      for (std::size_t i = 0; i < e.count; ++i) array.push_back(At(i).ToJson());
      return array;
    }
    case Kind::Object: {
      nlohmann::json object = nlohmann::json::object();
      for (std::size_t i = 0; i < e.count; ++i) object.emplace(std::string(KeyAt(i)), At(i).ToJson());
      return object;
    }
  }
  return nullptr;
}

ContentTree ContentTree::FromJson(const nlohmann::json& value) {
  ContentTree tree;
  tree.Add(value);
  return tree;
}

// The entry records the text's length before the append, which is where the new string will start.
std::uint32_t ContentTree::AddString(std::string_view text) {
  const std::uint32_t index = CountOf(entries_.size());
  entries_.push_back(Entry{Kind::String, CountOf(text.size()), text_.size()});
  text_.append(text);
  return index;
}

// An entry is pushed before its children, so a parent's index is below theirs. For {"a": [1, 2]}
// the object is entry 0, its key 1, the array 2 and the numbers 3 and 4; the slots are 1, 2 for
// the object, then 3, 4 for the array.
std::uint32_t ContentTree::Add(const nlohmann::json& value) {
  using Type = nlohmann::json::value_t;
  const std::uint32_t index = CountOf(entries_.size());
  switch (value.type()) {
    case Type::null: entries_.push_back(Entry{Kind::Null, 0, 0}); break;
    case Type::boolean: entries_.push_back(Entry{value.get<bool>() ? Kind::True : Kind::False, 0, 0}); break;
    case Type::number_integer:
      entries_.push_back(Entry{Kind::Integer, 0, SameBits<std::uint64_t>(value.get<std::int64_t>())});
      break;
    case Type::number_unsigned: entries_.push_back(Entry{Kind::Unsigned, 0, value.get<std::uint64_t>()}); break;
    case Type::number_float:
      entries_.push_back(Entry{Kind::Float, 0, SameBits<std::uint64_t>(value.get<double>())});
      break;
    case Type::string: return AddString(value.get_ref<const std::string&>());
    case Type::array: {
      const std::size_t first = slots_.size();
      entries_.push_back(Entry{Kind::Array, CountOf(value.size()), first});
      // The whole run of slots is claimed before any child is added. Nested containers then append
      // theirs behind it, and this run stays contiguous.
      slots_.resize(first + value.size());
      // Add may reallocate slots_. That is harmless here because C++17 evaluates the right side of
      // an assignment before the left, so the element is looked up afterwards.
      for (std::size_t i = 0; i < value.size(); ++i) slots_[first + i] = Add(value[i]);
      break;
    }
    case Type::object: {
      const std::size_t first = slots_.size();
      entries_.push_back(Entry{Kind::Object, CountOf(value.size()), first});
      slots_.resize(first + 2 * value.size());
      std::size_t slot = first;
      for (const auto& [key, member] : value.items()) {
        slots_[slot++] = AddString(key);
        slots_[slot++] = Add(member);
      }
      break;
    }
    // Reached for nlohmann's binary and discarded values, which have no entry kind.
    default: throw std::invalid_argument("a content tree holds only what JSON text can");
  }
  return index;
}

std::string ContentTree::Serialize() const {
  std::string out(kMagic, sizeof kMagic);
  out.reserve(sizeof kMagic + kCountsBytes + entries_.size() * kEntryBytes + slots_.size() * kSlotBytes + text_.size());
  Put(out, CountOf(entries_.size()));
  Put(out, CountOf(slots_.size()));
  Put(out, CountOf(text_.size()));
  for (const Entry& entry : entries_) {
    Put(out, static_cast<std::uint8_t>(entry.kind));
    Put(out, entry.count);
    Put(out, entry.payload);
  }
  for (std::uint32_t slot : slots_) Put(out, slot);
  out.append(text_);
  return out;
}

std::optional<ContentTree> ContentTree::Deserialize(std::string_view bytes, std::size_t maxDepth) {
  if (bytes.size() < sizeof kMagic + kCountsBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    return std::nullopt;
  }
  const char* at = bytes.data() + sizeof kMagic;
  const std::uint64_t entryCount = Get<std::uint32_t>(at);
  const std::uint64_t slotCount = Get<std::uint32_t>(at + 4);
  const std::uint64_t textBytes = Get<std::uint32_t>(at + 8);
  at += kCountsBytes;
  // The size must match exactly, so later reads need no bounds test of their own. {"a": [1, 2]}
  // takes 20 header bytes, 5 * 13 for entries, 4 * 4 for slots and 1 of text: 102. The 64-bit
  // counts keep this sum from wrapping.
  if (entryCount == 0 ||
      sizeof kMagic + kCountsBytes + entryCount * kEntryBytes + slotCount * kSlotBytes + textBytes != bytes.size()) {
    return std::nullopt;
  }

  ContentTree tree;
  tree.entries_.resize(entryCount);
  for (Entry& entry : tree.entries_) {
    const auto kind = Get<std::uint8_t>(at);
    if (kind > static_cast<std::uint8_t>(Kind::Object)) return std::nullopt;
    entry.kind = static_cast<Kind>(kind);
    entry.count = Get<std::uint32_t>(at + 1);
    entry.payload = Get<std::uint64_t>(at + 5);
    at += kEntryBytes;
    const std::uint64_t needs = entry.kind == Kind::Object ? 2ull * entry.count : entry.count;
    // Comparing against what is left after the offset, rather than adding offset and count, cannot
    // overflow on a huge payload.
    if (entry.kind == Kind::String && (entry.payload > textBytes || entry.count > textBytes - entry.payload)) {
      return std::nullopt;
    }
    if ((entry.kind == Kind::Array || entry.kind == Kind::Object) &&
        (entry.payload > slotCount || needs > slotCount - entry.payload)) {
      return std::nullopt;
    }
  }
  tree.slots_.resize(slotCount);
  for (std::uint32_t& slot : tree.slots_) {
    slot = Get<std::uint32_t>(at);
    at += kSlotBytes;
    // Slot 0 would make the root somebody's child, so it is refused along with indices past the
    // table.
    if (slot == 0 || slot >= entryCount) return std::nullopt;
  }
  tree.text_.assign(at, textBytes);

  // A tree: every entry but the root is named by exactly one slot, of an
  // entry before it, so walking it ends; nesting is counted on the way.
  std::vector<std::uint8_t> named(entryCount, 0);
  std::vector<std::uint32_t> depth(entryCount, 0);
  const auto opens = [](Kind kind) { return kind == Kind::Array || kind == Kind::Object; };
  // Depth counts open arrays and objects: a lone number has depth 0, [] has 1 and [[]] has 2.
  depth[0] = opens(tree.entries_[0].kind) ? 1 : 0;
  if (depth[0] > maxDepth) return std::nullopt;
  for (std::uint32_t index = 0; index < entryCount; ++index) {
    const Entry& entry = tree.entries_[index];
    if (!opens(entry.kind)) continue;
    const bool object = entry.kind == Kind::Object;
    const std::uint64_t slots = object ? 2ull * entry.count : entry.count;
    std::string_view previousKey;
    for (std::uint64_t i = 0; i < slots; ++i) {
      const std::uint32_t child = tree.slots_[entry.payload + i];
      // A child must come later than its parent, which rules out cycles and means the parent's
      // depth is already known when the child's is set. A second mention would make it shared.
      if (child <= index || named[child]) return std::nullopt;
      named[child] = 1;
      const Entry& childEntry = tree.entries_[child];
      if (object && i % 2 == 0) {
        if (childEntry.kind != Kind::String) return std::nullopt;
        const std::string_view key = std::string_view(tree.text_).substr(childEntry.payload, childEntry.count);
        // The first key is exempt because previousKey starts empty and an empty key is allowed.
        // Equal keys fail too, so Find has one answer.
        if (i > 0 && key <= previousKey) return std::nullopt;
        previousKey = key;
        continue;
      }
      depth[child] = depth[index] + (opens(childEntry.kind) ? 1 : 0);
      if (depth[child] > maxDepth) return std::nullopt;
    }
  }
  // Entry 0 is skipped, as the root has no parent; any other entry left unnamed is unreachable.
  if (std::count(named.begin() + 1, named.end(), 0) != 0) return std::nullopt;
  return tree;
}

}  // namespace engine

/*
 * Keeps preferences in a map that mirrors one JSON file. Load fills the map through
 * ReadPreferenceText and the getters read only the map. An accepted change ends in Changed, which
 * saves at once or, during a hold, marks the map unsaved for SaveHeld. Save rewrites the whole
 * file from the map and does nothing until Load has given it a path. A file with unusable content
 * is first put under a free name, by copy or by rename, before its path is written again.
 */
#include "engine/platform/preference_store.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"

namespace engine {
namespace {

PreferenceStore* g_current = nullptr;

// No real preference file comes near this; a larger one is damaged rather
// than read into memory.
constexpr std::uintmax_t kLargestFile = 1 << 20;

// The first "<path>.damaged-<n>" that names nothing yet (not even a
// dangling link); empty when none of the first thousands is free.
std::string FreeDamagedName(const std::string& path) {
  constexpr int kMostDamagedCopies = 10000;
  for (int n = 1; n <= kMostDamagedCopies; ++n) {
    std::string candidate = path + ".damaged-" + std::to_string(n);
    std::error_code ec;
    // symlink_status does not follow links, and a lookup that fails for another reason gives a
    // different type, so only a name known to be absent counts as free. With .damaged-1 and
    // .damaged-2 taken, the result ends in .damaged-3.
    if (std::filesystem::symlink_status(candidate, ec).type() == std::filesystem::file_type::not_found) {
      return candidate;
    }
  }
  return "";
}

// Copies the file as it is (through a link) to a free damaged name; the
// words for the log say where it went or why it could not go.
bool CopyAside(const std::string& path, std::string& words) {
  const std::string keptAs = FreeDamagedName(path);
  if (keptAs.empty()) {
    words = "not copied aside (no free name for it)";
    return false;
  }
  std::error_code ec;
  std::filesystem::copy_file(path, keptAs, ec);
  words = ec ? "not copied aside (" + ec.message() + ")" : "kept as '" + keptAs + "'";
  return !ec;
}

// Joins the entries for one log line, such as 'Lives' (null: not an int, float or string), 'Speed'
// (1e39: too large for a float).
std::string Describe(const std::vector<SetAsideValue>& setAside) {
  std::string text;
  for (const SetAsideValue& value : setAside) {
    text += (text.empty() ? "'" : ", '") + value.key + "' (" + value.reason + ")";
  }
  return text;
}

// dump() throws type_error on invalid UTF-8. Trying it here, before a key or string enters the
// map, keeps the same exception from escaping later out of Save, which dumps the whole map.
bool IsStorableText(std::string_view text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

}  // namespace

PreferenceStore& PreferenceStore::Current() {
  static PreferenceStore inMemory;
  return g_current ? *g_current : inMemory;
}

void PreferenceStore::SetCurrent(PreferenceStore* store) { g_current = store; }

void PreferenceStore::Load(const std::string& path) {
  path_ = path;
  // State tied to the previous path is dropped, including changes held but not yet written; call
  // SaveHeld first if they matter. The hold itself stays in force.
  values_.clear();
  unsaved_ = false;
  lastWriteFailed_ = false;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // On failure file_size returns the largest uintmax_t, which would pass for an oversized file, so
  // ec is tested first and the failure is reported below as an unreadable file. Exactly 1048576
  // bytes is still accepted.
  if (!ec && size > kLargestFile) {
    SetAsideWholeFile("the file is " + std::to_string(size) + " bytes, more than a preference file ever holds");
    return;
  }
  std::ifstream file(path, std::ios::binary);
  if (ec || !file) {
    Log::Error("preferences '" + path + "': cannot be read; starting from defaults");
    return;
  }
  std::ostringstream text;
  text << file.rdbuf();
  file.close();
  PreferenceFileContents contents = ReadPreferenceText(text.str());
  if (!contents.damage.empty()) {
    SetAsideWholeFile(contents.damage);
    return;
  }
  // The map must be filled before SetAsideValues runs, because that saves it over the file.
  values_ = std::move(contents.values);
  if (!contents.setAside.empty()) SetAsideValues(contents.setAside);
}

// Relies on values_ still being empty, as Load leaves it: for a link, Save then writes an empty
// object over the copied target. A plain file is renamed instead, so nothing stands at path_ until
// the next save.
void PreferenceStore::SetAsideWholeFile(const std::string& damage) {
  std::error_code ec;
  std::string kept;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(path_, ec))) {
    // The link stays and names the file it named: its target is copied
    // aside and then written afresh through it.
    if (CopyAside(path_, kept)) Save();
  } else {
    const std::string keptAs = FreeDamagedName(path_);
    if (keptAs.empty()) {
      kept = "not moved aside (no free name for it)";
    } else {
      std::filesystem::rename(path_, keptAs, ec);
      kept = ec ? "not moved aside (" + ec.message() + ")" : "kept as '" + keptAs + "'";
    }
  }
  Log::Error("preferences '" + path_ + "' are damaged: " + damage + "; the file is " + kept +
             " and the game starts from defaults");
}

void PreferenceStore::SetAsideValues(const std::vector<SetAsideValue>& setAside) {
  std::string kept;
  // Only once the file is safe aside are its readable values written back
  // without the others; else the file stays as it is.
  const bool copied = CopyAside(path_, kept);
  if (copied) Save();
  Log::Error("preferences '" + path_ + "': set aside what cannot be kept as it is: " + Describe(setAside) +
             "; every other value is kept, and the file as it was is " + kept);
}

template <typename T>
T PreferenceStore::Get(std::string_view key, const T& defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // The stored type must match exactly: an int 1 read through GetFloat gives the default, not 1.0.
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const { return Get<int>(key, defaultValue); }

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  return Get<float>(key, defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, const std::string& defaultValue) const {
  return Get<std::string>(key, defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  if (IsStorableKey(key)) Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!IsStorableKey(key)) return;
  if (!std::isfinite(value)) {
    Log::Error("preferences: cannot store " + std::to_string(value) + " under '" + std::string(key) +
               "': only finite floats can be kept");
    return;
  }
  Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
  if (!IsStorableKey(key)) return;
  if (!IsStorableText(value)) {
    Log::Error("preferences: cannot store the string under '" + std::string(key) + "': it is not valid UTF-8");
    return;
  }
  Set(key, std::move(value));
}

bool PreferenceStore::IsStorableKey(std::string_view key) {
  if (IsStorableText(key)) return true;
  Log::Error("preferences: cannot store a value under a key that is not valid UTF-8");
  return false;
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Changed();
}

void PreferenceStore::Set(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  Changed();
}

void PreferenceStore::HoldSaves(bool hold) {
  holding_ = hold;
  if (!hold) SaveHeld();
}

// Does not end the hold: later changes are again only marked.
void PreferenceStore::SaveHeld() {
  if (unsaved_) Save();
}

void PreferenceStore::Changed() {
  if (holding_) {
    unsaved_ = true;
  } else {
    Save();
  }
}

// Each save carries the whole map, so the next successful one also includes changes that an
// earlier failed write missed.
void PreferenceStore::Save() {
  unsaved_ = false;
  if (path_.empty()) return;
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    // A float is dumped with a fraction or an exponent, 1.0f as 1.0, so the reader gives back a
    // float and not an int.
    document[key] = std::visit([](const auto& v) { return nlohmann::json(v); }, value);
  }
  std::string error;
  if (WriteFileAtomically(path_, document.dump(2) + "\n", error)) {
    lastWriteFailed_ = false;
    return;
  }
  if (!lastWriteFailed_) Log::Error("preferences '" + path_ + "' could not be saved: " + error);
  lastWriteFailed_ = true;
}

}  // namespace engine

#include "engine/platform/preference_store.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"

namespace engine {
namespace {

PreferenceStore* g_current = nullptr;

// Why a file cannot be read as a store.
class DamagedFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::map<std::string, std::variant<int, float, std::string>, std::less<>> ParseValues(const std::string& text) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw DamagedFile(std::string("bad JSON (") + e.what() + ")");
  }
  if (!document.is_object()) throw DamagedFile(std::string("the top level is a JSON ") + document.type_name() + ", not an object");
  std::map<std::string, std::variant<int, float, std::string>, std::less<>> values;
  for (const auto& [key, value] : document.items()) {
    if (value.is_number_unsigned()) {
      if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        throw DamagedFile("key '" + key + "' holds an integer outside the int range");
      }
      values[key] = static_cast<int>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
      const auto wide = value.get<std::int64_t>();
      if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
        throw DamagedFile("key '" + key + "' holds an integer outside the int range");
      }
      values[key] = static_cast<int>(wide);
    } else if (value.is_number_float()) {
      values[key] = value.get<float>();
    } else if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else {
      throw DamagedFile("key '" + key + "' holds a JSON " + std::string(value.type_name()) +
                        ", not an int, float or string");
    }
  }
  return values;
}

// The first "<path>.damaged-<n>" that does not exist yet.
std::string FreeDamagedName(const std::string& path) {
  for (int n = 1;; ++n) {
    std::string candidate = path + ".damaged-" + std::to_string(n);
    std::error_code ec;
    if (!std::filesystem::exists(candidate, ec) && !ec) return candidate;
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
  values_.clear();
  lastWriteFailed_ = false;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Error("preferences '" + path + "': cannot be read; starting from defaults");
    return;
  }
  std::ostringstream text;
  text << file.rdbuf();
  file.close();
  try {
    values_ = ParseValues(text.str());
  } catch (const DamagedFile& damage) {
    const std::string keptAs = FreeDamagedName(path);
    std::filesystem::rename(path, keptAs, ec);
    const std::string kept = ec ? "could not be moved aside (" + ec.message() + ")" : "kept as '" + keptAs + "'";
    Log::Error("preferences '" + path + "' are damaged: " + damage.what() + "; the file is " + kept +
               " and the game starts from defaults");
  }
}

template <typename T>
T PreferenceStore::Get(std::string_view key, const T& defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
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

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Error("preferences: cannot store " + std::to_string(value) + " under '" + std::string(key) +
               "': only finite floats can be kept");
    return;
  }
  Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
  try {
    (void)nlohmann::json(value).dump();
  } catch (const nlohmann::json::type_error&) {
    Log::Error("preferences: cannot store the string under '" + std::string(key) + "': it is not valid UTF-8");
    return;
  }
  Set(key, std::move(value));
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Save();
}

void PreferenceStore::Set(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  Save();
}

void PreferenceStore::Save() {
  if (path_.empty()) return;
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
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

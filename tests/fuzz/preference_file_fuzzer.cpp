// A preference file made of arbitrary bytes, loaded as the game loads the
// player's preferences at start-up. What must hold for every input:
//   - loading logs at most one line, an error, and a file it reports keeps
//     its bytes aside in "<file>.damaged-1";
//   - every value that is readable (as nlohmann's own reading of the same
//     JSON shows: an int in range, a float a float can hold, a string) is
//     in the store, and every value that is not is absent;
//   - after a save, a new store reads every one of those values back the
//     same, and with no complaint: a file the store wrote is never damaged;
//   - a value set from the input reads back the same after a reload, or is
//     refused with an error and the key keeps what it had.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"

namespace {

using Json = nlohmann::json;

// A key the harness saves under itself; its value is the harness's.
constexpr const char* kWitness = "fuzz-witness";

// Every save is synced to disk; in memory (/dev/shm, where there is one)
// that costs nothing, so the fuzzer tries many more inputs.
std::filesystem::path Scratch() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

// A folder of this process's own; it exists only while an input is tried,
// since libFuzzer may end the process without running exit handlers.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (Scratch() / "preference-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

std::string PrefsPath() { return (Folder() / "prefs.json").string(); }

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A whole number beyond 64 bits reaches nlohmann's document as a float; the
// store sets such an integer aside but keeps a float literal of that size,
// and the document cannot tell which the file held.
bool Ambiguous(const Json& value) {
  if (!value.is_number_float()) return false;
  const double number = value.get<double>();
  return std::fabs(number) >= 1.8e19 && std::trunc(number) == number;
}

// The store's value for a member as nlohmann reads it: what the store must
// hold for that key, or nothing when the key must be absent.
std::optional<engine::PreferenceValue> Expected(const Json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto number = value.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
      return static_cast<int>(number);
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(number);
  }
  if (value.is_string()) return value.get<std::string>();
  return std::nullopt;
}

bool Holds(const engine::PreferenceStore& store, const std::string& key, const engine::PreferenceValue& value) {
  if (!store.HasKey(key)) return false;
  if (const int* number = std::get_if<int>(&value)) return store.GetInt(key, ~*number) == *number;
  if (const float* number = std::get_if<float>(&value)) return store.GetFloat(key, std::nanf("")) == *number;
  const std::string& text = std::get<std::string>(value);
  return store.GetString(key, text + "x") == text;
}

void CheckReadable(const engine::PreferenceStore& store, const Json& document) {
  for (const auto& member : document.items()) {
    if (member.key() == kWitness || Ambiguous(member.value())) continue;
    const std::optional<engine::PreferenceValue> expected = Expected(member.value());
    if (expected) {
      Require(Holds(store, member.key(), *expected), "a readable value is kept as it was");
    } else {
      Require(!store.HasKey(member.key()), "an unreadable value is set aside");
    }
  }
}

// Sets a value chosen by the input's first byte under a key and value cut
// from the rest, then checks it after a reload.
void CheckSetFromInput(engine::PreferenceStore& store, const std::string& bytes) {
  if (bytes.size() < 2) return;
  const std::string key = bytes.substr(1, bytes.size() / 2);
  const std::string rest = bytes.substr(1 + key.size());
  const bool had = store.HasKey(key);
  const int oldInt = store.GetInt(key, 0);
  engine::LogCapture capture;
  std::optional<engine::PreferenceValue> set;
  switch (bytes[0] % 3) {
    case 0: {
      int number = 0;
      std::memcpy(&number, rest.data(), std::min(rest.size(), sizeof number));
      store.SetInt(key, number);
      set = number;
      break;
    }
    case 1: {
      float number = 0.0f;
      std::memcpy(&number, rest.data(), std::min(rest.size(), sizeof number));
      store.SetFloat(key, number);
      set = number;
      break;
    }
    default:
      store.SetString(key, rest);
      set = rest;
      break;
  }
  engine::PreferenceStore reloaded;
  reloaded.Load(PrefsPath());
  if (capture.Lines().empty()) {
    Require(Holds(reloaded, key, *set), "a value set and saved reads back the same");
  } else {
    Require(capture.Lines().size() == 1 && capture.Lines()[0].starts_with("error: "), "a refused value says why once");
    Require(reloaded.HasKey(key) == had && reloaded.GetInt(key, 0) == oldInt, "a refused value leaves the key as it was");
  }
}

// Removes the folder and what the last input left in it.
struct FolderCleaner {
  ~FolderCleaner() {
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetStdout(false);
  std::filesystem::create_directories(Folder());
  const FolderCleaner cleaner;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  WriteFile(PrefsPath(), bytes);

  engine::LogCapture capture;
  engine::PreferenceStore store;
  store.Load(PrefsPath());
  Require(capture.Lines().size() <= 1, "loading logs at most one line");
  if (!capture.Lines().empty()) {
    Require(capture.Lines()[0].starts_with("error: preferences '"), "a damaged file is an error naming the store");
    Require(ReadFile(PrefsPath() + ".damaged-1") == bytes, "a damaged file is kept aside as it was");
  }

  Json document;
  const bool understood = [&] {
    try {
      document = Json::parse(bytes);
      return document.is_object();
    } catch (const Json::exception&) {
      return false;
    }
  }();
  if (understood) CheckReadable(store, document);

  store.SetInt(kWitness, 7);
  capture.Clear();
  engine::PreferenceStore reloaded;
  reloaded.Load(PrefsPath());
  Require(capture.Lines().empty(), "a file the store wrote reads back without complaint");
  Require(reloaded.GetInt(kWitness) == 7, "the witness value survives a save");
  if (understood) CheckReadable(reloaded, document);

  CheckSetFromInput(reloaded, bytes);
  return 0;
}

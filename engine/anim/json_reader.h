// Reads the animation module's JSON files (controllers, pose clips) one
// value at a time, naming the file and the place in it in every error:
// "Poses/Player.json: states[0].tracks[1].keys[2].time: must be a number".
#pragma once

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/content.h"
#include "engine/assets/content_json.h"
#include "engine/math/math.h"

namespace engine {

// Pairs one JSON value with its file and its path, so that errors can name the place. Object
// checks the keys, At and Items step down to child readers with longer paths, and String, Number,
// Bool and Vector3 convert the value at the end of the path. Every mismatch goes through Fail,
// which throws. A reader only refers to its value, so the document must outlive it.
class JsonReader {
 public:
  JsonReader(const nlohmann::json& value, std::string file, std::string where)
      : value_(value), file_(std::move(file)), where_(std::move(where)) {}

  [[noreturn]] void Fail(std::string_view what) const {
    const std::string place = where_.empty() ? "" : where_ + ": ";
    throw ContentError(file_ + ": " + place + std::string(what));
  }

  // This value as an object whose keys are all among `allowed`.
  JsonReader Object(std::initializer_list<std::string_view> allowed) const {
    if (!value_.is_object()) Fail("must be an object");
    for (const auto& item : value_.items()) {
      if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
        // The extra reader exists only for its path, so the error names the unknown key and not
        // just the object around it.
        JsonReader(value_, file_, Join(item.key())).Fail("unknown key");
      }
    }
    // Returns a copy of this reader for chaining. Missing keys are not noticed here but in At,
    // when they are asked for.
    return *this;
  }

  // A key whose value is null counts as present and then fails the type check of whichever method
  // reads it.
  bool Has(const char* key) const { return value_.contains(key); }
  JsonReader At(const char* key) const {
    if (!Has(key)) Fail(std::string("missing \"") + key + "\"");
    return JsonReader(value_.at(key), file_, Join(key));
  }

  std::vector<JsonReader> Items() const {
    if (!value_.is_array()) Fail("must be an array");
    std::vector<JsonReader> items;
    for (std::size_t i = 0; i < value_.size(); ++i) {
      items.emplace_back(value_[i], file_, where_ + "[" + std::to_string(i) + "]");
    }
    return items;
  }

  std::string String() const {
    // The type is tested first, because get on another type would throw the library's own error,
    // without file or path.
    if (!value_.is_string() || value_.get<std::string>().empty()) Fail("must be a non-empty string");
    return value_.get<std::string>();
  }
  float Number() const {
    if (!value_.is_number()) Fail("must be a number");
    // Tested as a double, before the narrowing to float could lose the size.
    if (!FitsInFloat(value_.get<double>())) Fail("must be a number of at most 3.4e38 in size");
    return value_.get<float>();
  }
  bool Bool() const {
    if (!value_.is_boolean()) Fail("must be true or false");
    return value_.get<bool>();
  }
  Vec3 Vector3() const {
    if (!value_.is_array() || value_.size() != 3) Fail("must be an array of 3 numbers");
    Vec3 result;
    for (int i = 0; i < 3; ++i) {
      // Passes the array's own path, so a bad component is reported at the array, without an
      // index.
      result[i] = JsonReader(value_[i], file_, where_).Number();
    }
    return result;
  }

  const std::string& File() const { return file_; }

 private:
  std::string Join(std::string_view key) const {
    // The root has an empty path: "layers" stays "layers", while "name" under "layers[0]" becomes
    // "layers[0].name".
    return where_.empty() ? std::string(key) : where_ + "." + std::string(key);
  }

  const nlohmann::json& value_;
  std::string file_;
  std::string where_;
};

// Parses a JSON file's text; bad JSON is a ContentError naming `file`.
inline nlohmann::json ParseJsonText(std::string_view text, const std::string& file) {
  try {
    return ParseContentJson(text);
  } catch (const ContentError& error) {
    throw ContentError(file + ": " + error.what());
  }
}

}  // namespace engine

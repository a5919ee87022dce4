#include "engine/platform/preference_file_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// nlohmann's error id for a number beyond a double ("1e400").
constexpr int kNumberOverflowError = 406;
// A file with more unreadable numbers than this is damaged as a whole; each
// one costs a reading of the whole text.
constexpr int kMostOverflowsMended = 16;

// A value as it stands in a message; a long one is cut.
std::string Quoted(const std::string& literal) {
  constexpr std::size_t kLongest = 24;
  return literal.size() <= kLongest ? literal : literal.substr(0, kLongest) + "...";
}

bool LooksLikeInteger(const std::string& literal) {
  return literal.find_first_of(".eE") == std::string::npos;
}

// Streams the JSON (no document is built, so deep nesting costs a bit per
// level and no stack) and keeps the members of the top-level object.
class FlatObjectReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  PreferenceFileContents& Contents() { return contents_; }
  // Where the number that overflowed ends (one past it) and its text; empty
  // text when the reading stopped for another reason.
  std::size_t overflowEnd = 0;
  std::string overflowText;
  std::string overflowKey;  // the member it belongs to, if any

  bool null() override { return Scalar("null", "not an int, float or string", "null"); }
  bool boolean(bool value) override {
    return Scalar(value ? "true" : "false", "not an int, float or string", "boolean");
  }
  bool number_integer(number_integer_t value) override { return Integer(value, std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override {
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      return Scalar(std::to_string(value), "outside the int range", "number");
    }
    return Integer(static_cast<std::int64_t>(value), std::to_string(value));
  }
  bool number_float(number_float_t value, const string_t& literal) override {
    // A whole number beyond 64 bits arrives here as a float.
    if (LooksLikeInteger(literal)) return Scalar(literal, "outside the int range", "number");
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return Scalar(literal, "too large for a float", "number");
    if (depth_ == 1) Keep(static_cast<float>(value));
    return TopLevelIsObject("number");
  }
  bool string(string_t& value) override {
    if (depth_ == 1) Keep(std::move(value));
    return TopLevelIsObject("string");
  }
  bool binary(binary_t& /*value*/) override { return TopLevelIsObject("binary value"); }
  bool start_object(std::size_t /*elements*/) override { return Open("an object"); }
  bool start_array(std::size_t /*elements*/) override { return depth_ == 0 ? NotAnObject("array") : Open("an array"); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    if (depth_ == 1) key_ = name;
    return true;
  }
  bool parse_error(std::size_t position, const std::string& lastToken,
                   const nlohmann::detail::exception& error) override {
    if (error.id == kNumberOverflowError) {
      overflowEnd = position;
      overflowText = lastToken;
      overflowKey = depth_ == 1 ? key_ : "";
    } else {
      contents_.damage = std::string("bad JSON (") + error.what() + ")";
    }
    return false;
  }

 private:
  bool Integer(std::int64_t value, const std::string& literal) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      return Scalar(literal, "outside the int range", "number");
    }
    if (depth_ == 1) Keep(static_cast<int>(value));
    return TopLevelIsObject("number");
  }

  // A member value the store cannot hold: set aside when it is a member of
  // the top-level object, ignored inside a value already set aside.
  bool Scalar(const std::string& literal, const std::string& why, const char* type) {
    if (depth_ == 1) SetAside(Quoted(literal) + ": " + why);
    return TopLevelIsObject(type);
  }

  bool Open(const char* what) {
    if (depth_ == 1) SetAside(std::string(what) + ": not an int, float or string");
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }

  // A value at depth 0 is the whole document.
  bool TopLevelIsObject(const char* type) { return depth_ != 0 || NotAnObject(type); }
  bool NotAnObject(const char* type) {
    contents_.damage = std::string("the top level is a JSON ") + type + ", not an object";
    return false;
  }

  void Keep(PreferenceValue value) {
    Forget(key_);
    contents_.values[key_] = std::move(value);
  }
  void SetAside(std::string reason) {
    Forget(key_);
    contents_.setAside.push_back({key_, std::move(reason)});
  }
  // A key given twice keeps what its last mention says.
  void Forget(const std::string& key) {
    contents_.values.erase(key);
    auto& aside = contents_.setAside;
    aside.erase(std::remove_if(aside.begin(), aside.end(), [&key](const SetAsideValue& v) { return v.key == key; }),
                aside.end());
  }

  PreferenceFileContents contents_;
  int depth_ = 0;
  std::string key_;
};

}  // namespace

PreferenceFileContents ReadPreferenceText(std::string text) {
  // nlohmann stops at a number beyond a double; such a number is mended to
  // null in the text and the reading starts again, so it alone is set aside.
  std::vector<std::pair<std::string, std::string>> mended;  // key, number
  for (int attempt = 0;; ++attempt) {
    FlatObjectReader reader;
    if (nlohmann::json::sax_parse(text, &reader)) {
      PreferenceFileContents contents = std::move(reader.Contents());
      for (SetAsideValue& aside : contents.setAside) {
        for (const auto& [key, number] : mended) {
          if (aside.key == key && aside.reason.rfind("null:", 0) == 0) aside.reason = Quoted(number) + ": too large to read";
        }
      }
      return contents;
    }
    PreferenceFileContents contents = std::move(reader.Contents());
    if (reader.overflowText.empty()) return contents;
    const std::size_t length = reader.overflowText.size();
    const bool located = reader.overflowEnd >= length &&
                         text.compare(reader.overflowEnd - length, length, reader.overflowText) == 0;
    if (!located || attempt == kMostOverflowsMended) {
      contents.damage = "bad JSON (the number " + Quoted(reader.overflowText) + " is too large to read)";
      return contents;
    }
    text.replace(reader.overflowEnd - length, length, "null");
    mended.emplace_back(reader.overflowKey, reader.overflowText);
  }
}

}  // namespace engine

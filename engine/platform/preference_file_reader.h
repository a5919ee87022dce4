// Reads the text of a preference file: one JSON object whose members are
// ints, floats and strings. Every value that can be held as it is gets
// kept; each one that cannot is named with the reason, and only a file that
// is not a JSON object at all is damaged as a whole.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

// A member the store cannot hold: null, true/false, an array, an object,
// an integer outside the int range, a number too large for a float.
struct SetAsideValue {
  std::string key;
  std::string reason;  // "1e39: too large for a float"
};

struct PreferenceFileContents {
  PreferenceValues values;
  std::vector<SetAsideValue> setAside;  // in the order of the file
  std::string damage;  // why nothing could be read; empty when the file is an object
};

PreferenceFileContents ReadPreferenceText(std::string text);

}  // namespace engine

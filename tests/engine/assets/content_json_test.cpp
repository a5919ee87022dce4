/*
 * Checks the limits and messages of the JSON parser by building texts and comparing the error each
 * one gives.
 */
#include "engine/assets/content_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/content.h"

namespace engine {
namespace {

// Alternates arrays and objects from the outside in: Nested(3) is [{"a": [1]}].
std::string Nested(int depth, const std::string& inside = "") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += i % 2 ? "{\"a\": " : "[";
  text += inside.empty() ? "1" : inside;
  for (int i = depth - 1; i >= 0; --i) text += i % 2 ? "}" : "]";
  return text;
}

// Returns the message, or an empty string if the text parses.
std::string ParseError(const std::string& text) {
  try {
    ParseContentJson(text);
  } catch (const ContentError& error) {
    return error.what();
  }
  return "";
}

// Brackets count only outside strings, as the parser sees them: quoted
// brackets, escaped quotes and backslashes neither hide nor add a level.
TEST(ContentJson, NestingIsLimitedTo128LevelsOfArraysAndObjects) {
  const std::string deepText = "\"" + std::string(300, '[') + "\\\"" + std::string(300, '{') + "\\\\\"";
  struct Case {
    std::string text;
    bool parses;
  };
  // In the mixed cases the outer array adds one level: 127 inside it makes 128 and parses, 128
  // makes 129 and does not.
  const std::vector<Case> cases = {
      {Nested(128), true},
      {Nested(129), false},
      {Nested(127, deepText), true},
      {"[\"\\\\\", " + Nested(127) + "]", true},
      {"[\"\\\"]\", " + Nested(128) + "]", false},
      {Nested(200000), false},
  };
  for (const Case& c : cases) {
    const std::string error = ParseError(c.text);
    if (c.parses) {
      EXPECT_EQ(error, "") << c.text.substr(0, 80);
    } else {
      EXPECT_EQ(error, "bad JSON: nested deeper than 128 levels") << c.text.substr(0, 80);
    }
  }
}

TEST(ContentJson, BadSyntaxNamesTheLineAndColumn) {
  for (const std::string& text : {std::string("{\"a\": [1, 2,]}"), Nested(20, "[1,,2]")}) {
    const std::string error = ParseError(text);
    // rfind from position 0 tests for a prefix, so the column number itself is left open.
    EXPECT_EQ(error.rfind("bad JSON: parse error at line 1, column ", 0), 0u) << error;
  }
}

}  // namespace
}  // namespace engine

/*
 * Turns the text of a run script into timed input commands, or into one error message naming the
 * file and line. LoadScript reads the whole file and hands it to ParseScript, which takes each
 * line apart word by word and sorts the commands by time at the end. Parsing stops at the first
 * bad line and the result then holds no commands, so a caller gets a full script or an error.
 */
#include "app/runner/script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/runner/number_text.h"
#include "engine/core/key_names.h"

namespace app {
namespace {

std::string StripComment(const std::string& line) {
  const std::size_t hash = line.find('#');
  return hash == std::string::npos ? line : line.substr(0, hash);
}

// A pointer this far off any screen is a mistake, not a drag.
constexpr double kFarthestPixel = 100000.0;

bool ReadPixel(std::istringstream& in, float& pixel) {
  std::string word;
  double value = 0;
  if (!(in >> word) || !ReadDecimal(word, value) || std::fabs(value) > kFarthestPixel) return false;
  pixel = static_cast<float>(value);
  return true;
}

// Reads "X Y" pixels; false when they are missing, not decimal numbers or
// far off the screen.
bool ReadPoint(std::istringstream& in, engine::Vec2& point) {
  float x = 0;
  float y = 0;
  if (!ReadPixel(in, x) || !ReadPixel(in, y)) return false;
  point = {x, y};
  return true;
}

}  // namespace

ParsedScript ParseScript(const std::string& text, const std::string& fileName) {
  ParsedScript parsed;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  // Captures by reference, so the message carries the line being read: a failure on the third line
  // of a.txt starts with "a.txt:3: ".
  auto fail = [&](const std::string& what) {
    parsed.error = fileName + ":" + std::to_string(number) + ": " + what;
    parsed.commands.clear();
    return parsed;
  };
  while (std::getline(lines, raw)) {
    ++number;
    std::istringstream in(StripComment(raw));
    std::string first;
    // Blank and comment-only lines are skipped here, after number has counted them, so reported
    // lines match the file.
    if (!(in >> first)) continue;
    ScriptCommand command;
    command.line = number;
    if (!ReadDecimal(first, command.seconds)) {
      return fail("a line starts with its time in seconds, a decimal number, not '" + first + "'");
    }
    if (command.seconds < 0 || command.seconds > kLongestRunSeconds) {
      return fail("bad time '" + first + "': times run from 0 to 86400 seconds (a day)");
    }
    std::string name;
    if (!(in >> name)) return fail("a command is missing after the time");
    if (name == "press" || name == "move") {
      command.kind = name == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Move;
      if (!ReadPoint(in, command.position)) return fail(name + " needs X Y in pixels, decimal numbers within 100000");
    } else if (name == "release") {
      command.kind = ScriptCommand::Kind::Release;
    } else if (name == "key" || name == "click") {
      command.kind = name == "key" ? ScriptCommand::Kind::Key : ScriptCommand::Kind::Click;
      // Reads one word, so a node path with a space in it fails below on its second word.
      if (!(in >> command.argument)) return fail(name + " needs " + (name == "key" ? "a key name" : "a node path"));
      if (name == "key") {
        const std::optional<std::string> key = engine::CanonicalKeyName(command.argument);
        if (!key) return fail("unknown key name '" + command.argument + "' (keys are named as P, O, Escape, Space)");
        command.argument = *key;
      }
    } else if (name == "quit") {
      command.kind = ScriptCommand::Kind::Quit;
    } else {
      return fail("unknown command '" + name + "'");
    }
    std::string extra;
    if (in >> extra) return fail("unexpected '" + extra + "' after " + name);
    parsed.commands.push_back(command);
  }
  // Lines may stand in any time order; stability keeps a press written before a release at the
  // same second in front of it.
  std::stable_sort(parsed.commands.begin(), parsed.commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.seconds < b.seconds; });
  return parsed;
}

ParsedScript LoadScript(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    ParsedScript parsed;
    parsed.error = "cannot read script " + path;
    return parsed;
  }
  std::ostringstream text;
  // An empty file sets failbit on text, but str() still gives an empty string, which parses to no
  // commands and no error.
  text << file.rdbuf();
  return ParseScript(text.str(), path);
}

}  // namespace app

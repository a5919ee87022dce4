// A script made of arbitrary bytes, read as --script reads its file. What
// must hold for every input:
//   - either it is refused with one error "<file>:<line>: ..." naming a line
//     of the input and no command, or every command is sound: a finite time
//     from 0 to a day, in time order; finite pointer positions within
//     100000 pixels; key names as the window reports them; line numbers
//     within the input;
//   - reading the same text again gives the same result.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/runner/number_text.h"
#include "app/runner/script.h"
#include "engine/core/key_names.h"

namespace {

constexpr const char* kFileName = "fuzz.txt";

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + (text.empty() || text.back() == '\n' ? 0 : 1);
}

void CheckRefused(const app::ParsedScript& script, int lines) {
  Require(script.commands.empty(), "a refused script gives no command");
  const std::string prefix = std::string(kFileName) + ":";
  Require(script.error.starts_with(prefix), "the error names the file");
  const std::size_t colon = script.error.find(':', prefix.size());
  Require(colon != std::string::npos, "the error names a line");
  const int line = std::atoi(script.error.substr(prefix.size(), colon - prefix.size()).c_str());
  Require(line >= 1 && line <= lines, "the line named is in the input");
}

void CheckAccepted(const app::ParsedScript& script, int lines) {
  double previous = 0.0;
  for (const app::ScriptCommand& command : script.commands) {
    Require(std::isfinite(command.seconds), "a time is finite");
    Require(command.seconds >= 0.0 && command.seconds <= app::kLongestRunSeconds, "a time is within a day");
    Require(command.seconds >= previous, "commands are in time order");
    previous = command.seconds;
    Require(command.line >= 1 && command.line <= lines, "a command's line is in the input");
    Require(std::isfinite(command.position.x) && std::isfinite(command.position.y), "a position is finite");
    Require(std::fabs(command.position.x) <= 100000.0f && std::fabs(command.position.y) <= 100000.0f,
            "a position is near the screen");
    if (command.kind == app::ScriptCommand::Kind::Key) {
      Require(engine::CanonicalKeyName(command.argument) == command.argument, "a key is named as the window names it");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const app::ParsedScript script = app::ParseScript(text, kFileName);
  const int lines = LineCount(text);
  if (script.error.empty()) {
    CheckAccepted(script, lines);
  } else {
    CheckRefused(script, lines);
  }
  const app::ParsedScript again = app::ParseScript(text, kFileName);
  Require(again.error == script.error && again.commands.size() == script.commands.size(), "reading is repeatable");
  return 0;
}

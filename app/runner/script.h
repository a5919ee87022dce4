// Timed input for a run: lines of "<seconds> <command> [arguments]",
// seconds counted from the start of the run, '#' starting a comment.
//   0.5 press 270 300
//   0.6 move 370 300
//   0.8 release
//   1.0 key P
//   4.0 click UI/Win/1/Btn
//   6.0 quit
#pragma once

#include <string>
#include <vector>

#include "engine/math/math.h"

namespace app {

struct ScriptCommand {
  enum class Kind { Press, Move, Release, Key, Click, Quit };
  double seconds = 0.0;
  Kind kind = Kind::Quit;
  engine::Vec2 position{0.0f};
  std::string argument;  // the key name or the node path
  int line = 0;
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;  // in time order (stable for equal times)
  std::string error;                    // "<file>:<line>: what is wrong"
};

ParsedScript ParseScript(const std::string& text, const std::string& fileName);
ParsedScript LoadScript(const std::string& path);

}  // namespace app

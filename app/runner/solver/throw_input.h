// One throw as a person inputs it: after some wait, a press, a drag to one
// point and a release, in screen pixels from the bottom left. Pointer
// positions are kept as the script file writes them (two decimals), so a
// throw played on a session and the same throw read back from its script
// are the same input.
#pragma once

#include <string>
#include <vector>

#include "engine/math/math.h"

namespace app::solver {

class LevelSession;

struct ThrowInput {
  enum class Aim { Tap, Heading, Landing };
  int waitFrames = 0;  // frames between being ready and the press
  Aim aim = Aim::Tap;
  float heading = 0.0f;         // Aim::Heading: degrees of the throw on the ground
  engine::Vec2 landing{0.0f};   // Aim::Landing: world x, z where a flask's arc ends
};

// A drag ends this many frames after the press, and the release comes this
// many frames later: the player has turned by then (a 0.1 s turn).
inline constexpr int kDragFrames = 1;
inline constexpr int kHoldFrames = 9;

// `value` as a script writes it, read back.
float AsWritten(float value);

// A timed line of a script.
struct ScriptLine {
  long frame = 0;  // the frame that samples it
  std::string command;
};

// Plays the throw from a session that is ready to aim: the wait, then the
// press, drag and release worked out from the player's facing at the press
// (a heading: the press low in the middle of the screen, the drag 160
// pixels from the aim origin; a landing point: the press and the drag's
// end either side of the screen's middle). Notes its script lines in
// `lines` when given. False when the input would leave the screen's play
// area or the press began no aim.
bool PlayThrow(LevelSession& session, const ThrowInput& input, std::vector<ScriptLine>* lines = nullptr);

// The script text: a comment, then "<seconds> <command>" lines whose times
// fall in the frames that played them.
std::string ScriptText(const std::string& comment, const std::vector<ScriptLine>& lines);

}  // namespace app::solver

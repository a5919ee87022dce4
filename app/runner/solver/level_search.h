// The search of one level: throw after throw, every candidate is played
// from the level's state before it, in a forked copy of the process that
// holds that state; the fewest throws that win are found breadth first,
// keeping after each throw the few states that changed the level most.
#pragma once

#include <string>
#include <vector>

#include "app/runner/solver/mechanics.h"
#include "app/runner/solver/throw_input.h"

namespace game {
class GameContent;
}

namespace app::solver {

struct SearchSettings {
  int level = 1;
  unsigned seed = 1;
  std::string scratchFolder;
};

struct Solution {
  std::vector<ThrowInput> throws;
  MechanicSet acted = 0;
  long frames = 0;  // when the level was passed
  int width = 1;    // neighbouring candidates of its last throw that win as well
};

struct SearchReport {
  bool loaded = false;
  int given = 0;                   // throws the level gives
  int star2Num = 0;
  int star3Num = 0;
  MechanicSet present = 0;
  int firstTried = 0;              // first-throw candidates played
  int firstWinning = 0;            // of them, those that lead to a win
  bool tapWins = false;            // taps alone win
  std::vector<Solution> solutions;  // with the fewest throws found, the widest first
  // The scripts of the first few solutions, in the same order.
  std::vector<std::string> scripts;
};

SearchReport SearchLevel(game::GameContent& content, const SearchSettings& settings);

}  // namespace app::solver

// ricochet --solve: searches each level, in parallel, and prints one line a
// level as each finishes:
//   solve: level=N result=won throws=K given=M stars=S tap=yes|no bounce=yes|no headings=H/T script=PATH
//          needs=MECHANICS has=MECHANICS content=FINGERPRINT
//   solve: level=N result=unsolved given=M tried=T has=MECHANICS content=FINGERPRINT
// `needs` lists the mechanics every solution found used, `has` those the
// level holds, `content` the level's fingerprint (level_fingerprint.h). Every win is checked by playing its script back as
// `--script` would before it is reported.
#pragma once

#include <string>

#include "app/runner/options.h"
#include "app/runner/solver/level_search.h"

namespace app::solver {

// Runs the solver with these options; returns the process exit code.
int RunSolve(const Options& options);

// The solve line of a level's search; `scriptPath` is where its winning
// script was written (unused when unsolved).
std::string SolveLine(int level, const SearchReport& report, bool won, const std::string& scriptPath,
                      const std::string& fingerprint);

}  // namespace app::solver

// One run of the game: sets up the preferences, analytics, content and the
// world, loads the main scene, ticks frames and prints the summary line.
#pragma once

#include <string>

#include "app/runner/options.h"

namespace app {

// Runs the game with these options; returns the process exit code.
int RunGame(const Options& options);

// "summary: level=<count> state=<playing|passed|failed> throws_left=<n> enemies=<n>"
std::string SummaryLine(int level, const std::string& state, int throwsLeft, int enemies);

}  // namespace app

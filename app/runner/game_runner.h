// One run of the game: sets up the preferences, analytics, content and the
// world, loads the main scene, ticks frames and prints the summary line.
#pragma once

#include <functional>
#include <string>

#include "app/runner/options.h"

namespace engine {
class World;
}

namespace app {

// Called after every frame of a run with its world, so a test can follow
// what happens in it.
using FrameWatcher = std::function<void(engine::World&)>;

// Runs the game with these options; returns the process exit code.
int RunGame(const Options& options, const FrameWatcher& watcher = {});

// "summary: level=<count> state=<playing|passed|failed> throws_left=<n> enemies=<n>"
std::string SummaryLine(int level, const std::string& state, int throwsLeft, int enemies);

}  // namespace app

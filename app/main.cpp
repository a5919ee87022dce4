// ricochet: the game. See --help.
#include <cstdio>
#include <string>
#include <vector>

#include "app/runner/game_runner.h"
#include "app/runner/options.h"
#include "app/runner/solver/solve_command.h"

#ifdef __EMSCRIPTEN__
#include "engine/web/web_platform.h"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const app::ParsedOptions parsed = app::ParseOptions(arguments);
  // Checked before help: when parsing reports an error, the exit status is 2 even if help was also
  // asked for.
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "ricochet: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  // Solving returns here, before the web platform starts or the game runs, and its result becomes
  // the exit status.
  if (parsed.options.solve) return app::solver::RunSolve(parsed.options);
#ifdef __EMSCRIPTEN__
  engine::web::StartWebPlatform();
#endif
  return app::RunGame(parsed.options);
}

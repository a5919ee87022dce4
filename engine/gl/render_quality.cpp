/*
 * Maps a core count to renderer options and, on two cores, to the thread count Mesa reads from the
 * environment.
 */
#include "engine/gl/render_quality.h"

#include <cstdlib>
#include <string>

namespace engine {

namespace {

constexpr int kCoresForFullQuality = 4;
constexpr int kCoresForFullShadows = 3;
constexpr int kCoresGivenAnExtraRasterThread = 2;

}  // namespace

GlRendererOptions RendererOptionsForCores(int cores) {
  GlRendererOptions options;
  if (cores < kCoresForFullQuality) options.antiAliasingSamples = 0;
  if (cores < kCoresForFullShadows) options.shadowMapSize /= 2;
  return options;
}

void PrepareRasterThreadsForCores(int cores) {
  if (cores != kCoresGivenAnExtraRasterThread) return;
  // The final 0 tells setenv to keep a value that is already set.
  setenv("LP_NUM_THREADS", std::to_string(cores + 1).c_str(), 0);
}

}  // namespace engine

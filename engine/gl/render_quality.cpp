#include "engine/gl/render_quality.h"

namespace engine {

namespace {

constexpr int kCoresForFullQuality = 4;
constexpr int kCoresForFullShadows = 3;

}  // namespace

GlRendererOptions RendererOptionsForCores(int cores) {
  GlRendererOptions options;
  if (cores < kCoresForFullQuality) options.antiAliasingSamples = 0;
  if (cores < kCoresForFullShadows) options.shadowMapSize /= 2;
  return options;
}

}  // namespace engine

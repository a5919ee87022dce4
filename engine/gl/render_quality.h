// Rendering settings scaled to the machine. Without a graphics card the
// frame is shaded by Mesa's software rasteriser on the processor's cores,
// where multisampling about doubles a frame's cost and the shadow map's
// texels add to it: a machine with few cores gives up the costly extras so
// that it keeps a steady frame rate.
#pragma once

#include "engine/gl/gl_renderer.h"

namespace engine {

// Full quality from four cores; below that no anti-aliasing, and on two
// cores or fewer a shadow map of half the size on a side.
GlRendererOptions RendererOptionsForCores(int cores);

}  // namespace engine

// Rendering settings scaled to the machine. Without a graphics card the
// frame is shaded by Mesa's software rasteriser on the processor's cores,
// where multisampling about doubles a frame's cost and the shadow map's
// texels add to it: a machine with few cores gives up the costly extras so
// that it keeps a steady frame rate.
#pragma once

#include "engine/gl/gl_renderer.h"

namespace engine {

// Full quality from four cores; below that no anti-aliasing, and on two
// cores or fewer a shadow map of half the size on a side. The scene stays at
// full resolution on every tier: on two cores at 540 × 960, drawing it at
// three quarters saved too little to show beside the cost of stretching it
// back over the frame (bench/render_bench.cpp, BM_RenderLevel5 scene_pct),
// and at a half it saved about a fifth of a frame's work but looked soft.
// Mesa sizes its raster threads by the cores the process may run on by
// itself, so there is nothing to set for them: on 15 cores, six of them
// (LP_NUM_THREADS=6) left the start-up as it was and made the anti-aliased
// frames a third slower.
GlRendererOptions RendererOptionsForCores(int cores);

}  // namespace engine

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
GlRendererOptions RendererOptionsForCores(int cores);

// Mesa sizes its raster threads by the cores the process may run on: one a
// core. On two cores the game gives it a third, before the GL driver starts
// (a value the user set wins): each frame ends only when the last thread
// has shaded its last tile, and a thread whose core the game's own threads,
// the X server or another process take for a while held the frame back,
// while three share out the tiles as they come free. Pinned to two cores
// under Xvfb, level 5 ran 4 to 8 % faster (medians of pairs), up to 1.5
// times as fast while other processes ran on those cores. On 15 cores, six
// threads (LP_NUM_THREADS=6) left the start-up as it was and made the
// anti-aliased frames a third slower; the other counts are left to Mesa.
void PrepareRasterThreadsForCores(int cores);

}  // namespace engine

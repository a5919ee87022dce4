// A texture's mipmaps worked out on the processor, each level half the one
// above it (rounded down, at least one texel) down to 1 × 1. Each texel of a
// level is the bilinear sample of the level above at its centre, which for
// an even size is the mean of the 2 × 2 texels under it: what a driver's own
// mipmap generation gives. Made here, the driver compiles no code for it;
// under Mesa's software rasteriser that compiling cost more than the whole
// first frame.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> texels;  // `channels` bytes a texel, rows from the first one up
};

// The levels below a `width` × `height` image of `channels` bytes a texel
// (the image itself not included); empty for a 1 × 1 image.
std::vector<MipLevel> BuildMipChain(int width, int height, int channels, const std::uint8_t* texels);

}  // namespace engine

// Fills the bound 2D texture with an image and the mipmaps worked out for it
// on the processor (engine/gl/mip_chain.h), sampled trilinear with clamped
// edges: how every sprite and the font atlas are drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/gl/mip_chain.h"

namespace engine {

// An RGBA image, rows from the first one up.
void UploadMipmappedRgba(int width, int height, const std::uint8_t* rgba);

// A one-byte coverage image spelled out as white RGBA texels whose alpha is
// the coverage, the image itself first and then each of its mipmaps, which
// are made from the single channel: four times less work than from the
// RGBA. Work for the processor alone, which may be done on any thread.
std::vector<MipLevel> WhiteCoverageLevels(int width, int height, const std::uint8_t* coverage);
// Fills the bound 2D texture with RGBA `levels`: the image, then each mipmap.
void UploadRgbaLevels(const std::vector<MipLevel>& levels);

}  // namespace engine

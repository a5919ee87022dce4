// Fills the bound 2D texture with an image and the mipmaps worked out for it
// on the processor (engine/gl/mip_chain.h), sampled trilinear with clamped
// edges: how every sprite and the font atlas are drawn.
#pragma once

#include <cstdint>

namespace engine {

// An RGBA image, rows from the first one up.
void UploadMipmappedRgba(int width, int height, const std::uint8_t* rgba);
// A one-byte coverage image, shown as white texels whose alpha is the
// coverage; its mipmaps are made from the single channel, four times less
// work than from the RGBA it is spelled out in.
void UploadMipmappedCoverage(int width, int height, const std::uint8_t* coverage);

}  // namespace engine

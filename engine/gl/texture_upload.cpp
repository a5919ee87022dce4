/*
 * Uploads an image and its mipmaps into the bound 2D texture, either in one go from RGBA or in two
 * steps for coverage images. In the two-step path WhiteCoverageLevels prepares the levels without
 * GL, and UploadRgbaLevels later sends them from the thread that has the context.
 */
#include "engine/gl/texture_upload.h"

#include <vector>

#include "engine/gl/gl_api.h"
#include "engine/gl/mip_chain.h"

namespace engine {

namespace {

void UploadLevel(int level, int width, int height, const std::uint8_t* rgba) {
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void SetSampling() {
  // This filter needs every level down to 1 x 1; with a gap the texture is incomplete and does not
  // sample as the image.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// White texels whose alpha is the coverage: WebGL 2 has no texture swizzle
// to read a one-channel texture that way.
std::vector<std::uint8_t> WhiteWithAlpha(const std::uint8_t* coverage, std::size_t texels) {
  // A coverage of 128 becomes 255, 255, 255, 128.
  std::vector<std::uint8_t> rgba(texels * 4, 255);
  for (std::size_t i = 0; i < texels; ++i) rgba[i * 4 + 3] = coverage[i];
  return rgba;
}

}  // namespace

void UploadMipmappedRgba(int width, int height, const std::uint8_t* rgba) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  UploadLevel(0, width, height, rgba);
  int index = 0;
  // The chain leaves out the image itself, so its first entry is level 1.
  for (const MipLevel& level : BuildMipChain(width, height, 4, rgba)) {
    UploadLevel(++index, level.width, level.height, level.texels.data());
  }
  SetSampling();
}

std::vector<MipLevel> WhiteCoverageLevels(int width, int height, const std::uint8_t* coverage) {
  std::vector<MipLevel> levels;
  levels.push_back({width, height, WhiteWithAlpha(coverage, static_cast<std::size_t>(width) * height)});
  // Whitening comes after the shrinking, so colour stays 255 at every level and only alpha is
  // averaged.
  for (const MipLevel& level : BuildMipChain(width, height, 1, coverage)) {
    const std::size_t texels = static_cast<std::size_t>(level.width) * level.height;
    levels.push_back({level.width, level.height, WhiteWithAlpha(level.texels.data(), texels)});
  }
  return levels;
}

void UploadRgbaLevels(const std::vector<MipLevel>& levels) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (std::size_t index = 0; index < levels.size(); ++index) {
    const MipLevel& level = levels[index];
    UploadLevel(static_cast<int>(index), level.width, level.height, level.texels.data());
  }
  SetSampling();
}

}  // namespace engine

/*
 * Halves an image over and over on the processor until both sides are one texel. TapsAlong works
 * out once per column and once per row which two source texels to blend and by how much, Halve
 * combines the two tables into each output texel, and BuildMipChain makes each finished level the
 * source of the next.
 */
#include "engine/gl/mip_chain.h"

#include <algorithm>

namespace engine {

namespace {

// Where one texel of the smaller level samples the larger one along an
// axis: the two texels either side of its centre and the second one's weight.
struct Tap {
  int first = 0;
  int second = 0;
  float weight = 0.0f;
};

// For 4 texels to 2 the centres fall at 0.5 and 2.5, so each pair is weighted evenly. For 5 to 2
// they fall at 0.75 and 3.25, giving texels 0 and 1 at weight 0.75, then 3 and 4 at 0.25.
std::vector<Tap> TapsAlong(int source, int target) {
  std::vector<Tap> taps(static_cast<std::size_t>(target));
  const float scale = static_cast<float>(source) / static_cast<float>(target);
  for (int i = 0; i < target; ++i) {
    // The centre in the larger level's texel units, texel centres at k + 0.5.
    const float at = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
    const int below = std::clamp(static_cast<int>(at), 0, source - 1);
    Tap& tap = taps[static_cast<std::size_t>(i)];
    tap.first = below;
    // At the last texel both taps coincide, so a side of length 1 is never read past its end.
    tap.second = std::min(below + 1, source - 1);
    tap.weight = std::clamp(at - static_cast<float>(below), 0.0f, 1.0f);
  }
  return taps;
}

MipLevel Halve(int width, int height, int channels, const std::uint8_t* texels) {
  MipLevel level;
  level.width = std::max(width / 2, 1);
  level.height = std::max(height / 2, 1);
  level.texels.resize(static_cast<std::size_t>(level.width) * level.height * channels);
  const std::vector<Tap> columns = TapsAlong(width, level.width);
  const std::vector<Tap> rows = TapsAlong(height, level.height);
  // Rows are read as tightly packed, with no padding between them.
  const std::size_t stride = static_cast<std::size_t>(width) * channels;
  std::uint8_t* out = level.texels.data();
  for (const Tap& row : rows) {
    const std::uint8_t* lower = texels + stride * row.first;
    const std::uint8_t* upper = texels + stride * row.second;
    for (const Tap& column : columns) {
      const std::size_t left = static_cast<std::size_t>(column.first) * channels;
      const std::size_t right = static_cast<std::size_t>(column.second) * channels;
      for (int c = 0; c < channels; ++c) {
        const float bottom = lower[left + c] + (lower[right + c] - lower[left + c]) * column.weight;
        const float top = upper[left + c] + (upper[right + c] - upper[left + c]) * column.weight;
        *out++ = static_cast<std::uint8_t>(bottom + (top - bottom) * row.weight + 0.5f);
      }
    }
  }
  return level;
}

}  // namespace

std::vector<MipLevel> BuildMipChain(int width, int height, int channels, const std::uint8_t* texels) {
  std::vector<MipLevel> chain;
  while (width > 1 || height > 1) {
    chain.push_back(Halve(width, height, channels, texels));
    width = chain.back().width;
    height = chain.back().height;
    // Points into the level just stored; the next Halve has finished reading it before push_back
    // can move the chain's elements.
    texels = chain.back().texels.data();
  }
  return chain;
}

}  // namespace engine

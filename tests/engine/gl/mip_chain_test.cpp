/*
 * Checks the smaller images that BuildMipChain derives from a source image: their sizes, their
 * averaging and their sampling at odd sizes. The chain leaves out the source itself, so a 1 x 1
 * image gives an empty chain. Expected texels are exact bytes, which pins the rounding as well as
 * the filter.
 */
#include "engine/gl/mip_chain.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace engine {
namespace {

TEST(MipChainTest, EachLevelHalvesDownToOneTexel) {
  struct Case {
    int width, height;
    std::vector<std::pair<int, int>> levels;
  };
  // Each side halves rounding down but stops at 1, so 5 x 3 gives 2 x 1 and a side of 1 waits for
  // the other.
  const Case cases[] = {
      {1, 1, {}},
      {2, 2, {{1, 1}}},
      {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
      {5, 3, {{2, 1}, {1, 1}}},
      {1, 4, {{1, 2}, {1, 1}}},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> image(static_cast<std::size_t>(c.width) * c.height * 4, 7);
    const std::vector<MipLevel> chain = BuildMipChain(c.width, c.height, 4, image.data());
    ASSERT_EQ(chain.size(), c.levels.size()) << c.width << "x" << c.height;
    for (std::size_t i = 0; i < chain.size(); ++i) {
      EXPECT_EQ(chain[i].width, c.levels[i].first) << c.width << "x" << c.height << " level " << i + 1;
      EXPECT_EQ(chain[i].height, c.levels[i].second) << c.width << "x" << c.height << " level " << i + 1;
      EXPECT_EQ(chain[i].texels, std::vector<std::uint8_t>(chain[i].texels.size(), 7)) << "a flat image stays flat";
    }
  }
}

TEST(MipChainTest, EvenSizesAverageTheTexelsUnderEachOneChannelByChannel) {
  // 4 × 2 RGBA, rows from the first one up: each 2 × 2 block becomes its mean.
  const std::vector<std::uint8_t> image = {
      0, 10, 255, 255,  100, 30, 255, 0,    8, 0, 0, 1,  8, 0, 0, 2,
      200, 50, 0, 255,  101, 70, 0, 0,      8, 0, 0, 3,  8, 0, 0, 4,
  };
  const std::vector<MipLevel> chain = BuildMipChain(4, 2, 4, image.data());
  ASSERT_EQ(chain.size(), 2u);
  // 401 / 4 rounds to 100; 2.5 rounds up to 3.
  EXPECT_EQ(chain[0].texels, (std::vector<std::uint8_t>{100, 40, 128, 128, 8, 0, 0, 3}));
  // Built from the rounded level above: alpha is (128 + 3) / 2 = 65.5, rounded to 66, where the
  // eight source texels would average exactly 65.
  EXPECT_EQ(chain[1].texels, (std::vector<std::uint8_t>{54, 20, 64, 66}));
}

TEST(MipChainTest, OddSizesSampleAtEachTexelsCentre) {
  // One channel, 3 × 1: the single texel below sits over the middle one.
  const std::uint8_t row[] = {0, 90, 255};
  const std::vector<MipLevel> chain = BuildMipChain(3, 1, 1, row);
  ASSERT_EQ(chain.size(), 1u);
  // A plain mean of the three would give 115.
  EXPECT_EQ(chain[0].texels, std::vector<std::uint8_t>{90});
  // 5 × 1 to 2 × 1: centres at 0.75 and 3.25 texels in, between neighbours.
  const std::uint8_t wider[] = {0, 100, 200, 40, 80};
  const std::vector<MipLevel> halves = BuildMipChain(5, 1, 1, wider);
  // Neighbours are weighted by nearness: 0.25 * 0 + 0.75 * 100 = 75 and 0.75 * 40 + 0.25 * 80 =
  // 50.
  EXPECT_EQ(halves[0].texels, (std::vector<std::uint8_t>{75, 50}));
}

}  // namespace
}  // namespace engine

#include "engine/gl/render_quality.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct QualityCase {
  int cores;
  int antiAliasingSamples;
  int shadowMapSize;
};

class RenderQualityTest : public ::testing::TestWithParam<QualityCase> {};

TEST_P(RenderQualityTest, FewerCoresGiveUpTheCostlyExtras) {
  const GlRendererOptions options = RendererOptionsForCores(GetParam().cores);
  EXPECT_EQ(options.antiAliasingSamples, GetParam().antiAliasingSamples) << GetParam().cores;
  EXPECT_EQ(options.shadowMapSize, GetParam().shadowMapSize) << GetParam().cores;
}

INSTANTIATE_TEST_SUITE_P(Cores, RenderQualityTest,
                         ::testing::Values(QualityCase{1, 0, 512}, QualityCase{2, 0, 512},
                                           QualityCase{3, 0, 1024}, QualityCase{4, 4, 1024},
                                           QualityCase{15, 4, 1024}));

}  // namespace
}  // namespace engine

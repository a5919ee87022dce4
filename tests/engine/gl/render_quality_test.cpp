/*
 * Checks the settings chosen from a machine's core count: renderer options, and the thread count
 * passed to Mesa through LP_NUM_THREADS. Both are table-driven, with the core count given as a
 * parameter, so results do not depend on the machine running them. The thread tests change the
 * process environment, so their fixture clears the variable first and restores it afterwards.
 */
#include "engine/gl/render_quality.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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

// The cases sit on both sides of each step: the shadow map grows from 512 to 1024 at three cores,
// and anti-aliasing starts at four.
INSTANTIATE_TEST_SUITE_P(Cores, RenderQualityTest,
                         ::testing::Values(QualityCase{1, 0, 512}, QualityCase{2, 0, 512},
                                           QualityCase{3, 0, 1024}, QualityCase{4, 4, 1024},
                                           QualityCase{15, 4, 1024}));

// The raster threads Mesa is asked for: a third on two cores, none set
// (Mesa's own count, one a core) otherwise, and never over the user's own.
struct RasterThreadsCase {
  int cores;
  const char* userValue;  // null: the user set nothing
  const char* expected;   // null: left unset
};

class RasterThreadsTest : public ::testing::TestWithParam<RasterThreadsCase> {
 protected:
  void SetUp() override {
    // Copied into a string before unsetenv, which may invalidate the pointer that getenv returned.
    if (const char* value = std::getenv("LP_NUM_THREADS")) saved_ = value;
    unsetenv("LP_NUM_THREADS");
  }
  void TearDown() override {
    if (saved_.empty()) {
      unsetenv("LP_NUM_THREADS");
    } else {
      setenv("LP_NUM_THREADS", saved_.c_str(), 1);
    }
  }

 private:
  std::string saved_;
};

TEST_P(RasterThreadsTest, TwoCoresGetAThirdRasterThreadUnlessTheUserChose) {
  const RasterThreadsCase& c = GetParam();
  // Has to come before the call under test, which must find the user's value already in place.
  if (c.userValue) setenv("LP_NUM_THREADS", c.userValue, 1);
  PrepareRasterThreadsForCores(c.cores);
  const char* value = std::getenv("LP_NUM_THREADS");
  if (c.expected) {
    ASSERT_NE(value, nullptr) << c.cores;
    EXPECT_STREQ(value, c.expected) << c.cores;
  } else {
    // The message is built only on failure, when value is not null.
    EXPECT_EQ(value, nullptr) << c.cores << " cores: " << value;
  }
}

// Two cores appear with and without a user value, to show that the user's 1 wins over the 3.
INSTANTIATE_TEST_SUITE_P(Cores, RasterThreadsTest,
                         ::testing::Values(RasterThreadsCase{1, nullptr, nullptr}, RasterThreadsCase{2, nullptr, "3"},
                                           RasterThreadsCase{2, "1", "1"}, RasterThreadsCase{3, nullptr, nullptr},
                                           RasterThreadsCase{4, nullptr, nullptr},
                                           RasterThreadsCase{15, "6", "6"}));

}  // namespace
}  // namespace engine

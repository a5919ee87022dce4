#include "app/runner/aim_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// Samples every `step` degrees from `from` to `to`, ending on `enemy`.
std::vector<AimSample> Sweep(float from, float to, float step, int enemy, bool bounce = false) {
  std::vector<AimSample> samples;
  for (float heading = from; heading <= to + 1e-3f; heading += step) samples.push_back({heading, enemy, bounce});
  return samples;
}

std::vector<AimSample> Reversed(std::vector<AimSample> samples) {
  std::reverse(samples.begin(), samples.end());
  return samples;
}

std::vector<AimSample> Join(std::initializer_list<std::vector<AimSample>> parts) {
  std::vector<AimSample> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(AimChoice, HeadingsFollowTheWorldsConvention) {
  const std::pair<engine::Vec3, float> cases[] = {
      {{0, 0, 1}, 0.0f}, {{1, 0, 0}, 90.0f}, {{0, 0, -1}, 180.0f}, {{-1, 0, 0}, 270.0f}, {{1, 5, 1}, 45.0f}};
  for (const auto& [direction, heading] : cases) EXPECT_NEAR(HeadingOf(direction), heading, 1e-4f);
  EXPECT_FLOAT_EQ(WrapDegrees(-10.0f), 350.0f);
  EXPECT_FLOAT_EQ(WrapDegrees(725.0f), 5.0f);
  EXPECT_FLOAT_EQ(TurnDegrees(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(TurnDegrees(10.0f, 350.0f), -20.0f);
}

TEST(AimChoice, TheMiddleOfTheWidestRunComesFirst) {
  struct Case {
    const char* what;
    std::vector<AimSample> samples;
    float heading;
    int enemy;
  };
  const Case cases[] = {
      {"wide beats narrow", Join({Sweep(10, 14, 2, 0), Sweep(100, 130, 2, 1)}), 115.0f, 1},
      {"a run across 0 degrees counts once",
       Join({Sweep(0, 6, 2, 0), Sweep(8, 300, 2, -1), Sweep(340, 358, 2, 0)}), 353.0f, 0},
      {"a straight line beats a slightly wider bounce",
       Join({Sweep(10, 14, 1, 0, true), Sweep(200, 203, 1, 1)}), 201.5f, 1},
      {"a gap between samples splits a run", Join({Sweep(0, 4, 2, 0), Sweep(20, 22, 2, 0), Sweep(40, 41, 1, 1)}), 2.0f, 0},
      {"samples in any order", Join({Reversed(Sweep(100, 130, 2, 1)), Sweep(60, 62, 2, 0)}), 115.0f, 1},
  };
  for (const Case& c : cases) {
    const std::vector<AimCandidate> ranked = RankAimCandidates(c.samples);
    ASSERT_FALSE(ranked.empty()) << c.what;
    EXPECT_NEAR(ranked[0].heading, c.heading, 1e-3f) << c.what;
    EXPECT_EQ(ranked[0].enemy, c.enemy) << c.what;
  }
}

TEST(AimChoice, DifferentEnemiesOrWallsSplitRunsAndMissesGiveNone) {
  EXPECT_TRUE(RankAimCandidates(Sweep(0, 358, 2, -1)).empty());
  EXPECT_EQ(RankAimCandidates(Join({Sweep(0, 10, 2, 0), Sweep(12, 20, 2, 1)})).size(), 2u);
  EXPECT_EQ(RankAimCandidates(Join({Sweep(0, 10, 2, 0), Sweep(12, 20, 2, 0, true)})).size(), 2u);
}

TEST(AimChoice, NearMissesNearestFirstAndApart) {
  std::vector<AimSample> samples = Sweep(0, 40, 1, -1);
  for (AimSample& sample : samples) sample.miss = std::abs(sample.heading - 30.0f) * 0.1f + 0.2f;
  samples.push_back({200.0f, 3});  // a hit is no miss
  samples.push_back({300.0f, -1, false, 0.5f});
  const std::vector<float> misses = RankNearMisses(samples, 1.0f, 5.0f);
  ASSERT_GE(misses.size(), 3u);
  EXPECT_FLOAT_EQ(misses[0], 30.0f);
  EXPECT_FLOAT_EQ(misses[1], 300.0f);
  for (std::size_t i = 1; i < misses.size(); ++i) EXPECT_GE(std::abs(TurnDegrees(misses[0], misses[i])), 5.0f);
  EXPECT_TRUE(RankNearMisses(samples, 0.1f, 5.0f).empty());
}

TEST(AimChoice, DistanceToSegmentMeasuresToTheNearestPoint) {
  EXPECT_FLOAT_EQ(DistanceToSegment({1, 2}, {0, 0}, {4, 0}), 2.0f);
  EXPECT_FLOAT_EQ(DistanceToSegment({7, 4}, {0, 0}, {4, 0}), 5.0f);
  EXPECT_FLOAT_EQ(DistanceToSegment({3, 4}, {0, 0}, {0, 0}), 5.0f);
}

}  // namespace
}  // namespace app

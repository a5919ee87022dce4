/*
 * Checks how swept headings become throws to try. Sweep and Join build lists of samples by hand,
 * RankAimCandidates turns them into runs of like outcome, best first, and FirstUntried picks the
 * next heading after failures. The heading first expected of a run is its middle, so 10 to 12
 * degrees gives 11.
 */
#include "app/runner/aim_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

ThrowOutcome Meets(std::uint64_t met, float worth, int bounces = 0, bool grazes = false) {
  ThrowOutcome outcome;
  outcome.met = met;
  outcome.worth = worth;
  outcome.bounces = bounces;
  outcome.grazes = grazes;
  return outcome;
}

// Samples every `step` degrees from `from` to `to`, all with `outcome`.
std::vector<AimSample> Sweep(float from, float to, float step, const ThrowOutcome& outcome) {
  std::vector<AimSample> samples;
  // The allowance keeps the last heading in when the added steps round a little above it; equal
  // ends give one sample.
  for (float heading = from; heading <= to + 1e-3f; heading += step) samples.push_back({heading, outcome});
  return samples;
}

std::vector<AimSample> Join(std::initializer_list<std::vector<AimSample>> parts) {
  std::vector<AimSample> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const ThrowOutcome kNothing;

TEST(AimChoice, HeadingsFollowTheWorldsConvention) {
  // Headings start at +z and grow towards +x; the last case shows that height plays no part.
  const std::pair<engine::Vec3, float> cases[] = {
      {{0, 0, 1}, 0.0f}, {{1, 0, 0}, 90.0f}, {{0, 0, -1}, 180.0f}, {{-1, 0, 0}, 270.0f}, {{1, 5, 1}, 45.0f}};
  for (const auto& [direction, heading] : cases) EXPECT_NEAR(HeadingOf(direction), heading, 1e-4f);
  EXPECT_FLOAT_EQ(WrapDegrees(-10.0f), 350.0f);
  EXPECT_FLOAT_EQ(WrapDegrees(725.0f), 5.0f);
  // The turn is signed and takes the short way across 0 degrees.
  EXPECT_FLOAT_EQ(TurnDegrees(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(TurnDegrees(10.0f, 350.0f), -20.0f);
}

TEST(AimChoice, TheMostWorthComesFirstThenTheWidestRun) {
  struct Case {
    const char* what;
    std::vector<AimSample> samples;
    float heading;
  };
  // Only the first candidate is checked. A halved 15 is 7.5 and loses to 10; a halved 25 is 12.5
  // and wins, while a quarter would be 6.25 and lose. The run from 355 over 0 to 3 spans 8
  // degrees, so its middle is 359, which neither half alone would give.
  const Case cases[] = {
      {"more worth beats a wider run", Join({Sweep(10, 12, 0.5f, Meets(3, 20)), Sweep(100, 130, 0.5f, Meets(1, 10))}),
       11.0f},
      {"wide beats narrow at equal worth", Join({Sweep(10, 12, 0.5f, Meets(1, 10)), Sweep(100, 130, 0.5f, Meets(2, 10))}),
       115.0f},
      {"a grazing line counts half", Join({Sweep(10, 12, 0.5f, Meets(1, 10)), Sweep(50, 60, 0.5f, Meets(3, 15, 0, true))}),
       11.0f},
      {"a line only one heading holds counts half",
       Join({Sweep(10, 12, 0.5f, Meets(1, 10)), Sweep(70, 70, 0.5f, Meets(3, 15))}), 11.0f},
      {"and still beats a line worth less than half",
       Join({Sweep(10, 12, 0.5f, Meets(1, 10)), Sweep(70, 70, 0.5f, Meets(3, 25))}), 70.0f},
      {"a grazing line one heading holds counts half, not a quarter",
       Join({Sweep(10, 12, 0.5f, Meets(1, 10)), Sweep(70, 70, 0.5f, Meets(3, 25, 0, true))}), 70.0f},
      {"fewer bounces break a tie", Join({Sweep(10, 12, 0.5f, Meets(1, 10, 3)), Sweep(50, 52, 0.5f, Meets(2, 10, 1))}),
       51.0f},
      {"a run across 0 degrees counts once",
       Join({Sweep(0, 3, 0.5f, Meets(1, 10)), Sweep(3.5f, 300, 0.5f, kNothing), Sweep(355, 359.5f, 0.5f, Meets(1, 10)),
             Sweep(100, 102, 0.5f, Meets(2, 10))}),
       359.0f},
      {"a hostage's penalty can leave a line worth nothing",
       Join({Sweep(10, 40, 0.5f, Meets(1, -6)), Sweep(200, 201, 0.5f, Meets(2, 4))}), 200.5f},
  };
  for (const Case& c : cases) {
    const std::vector<AimCandidate> ranked = RankAimCandidates(c.samples);
    ASSERT_FALSE(ranked.empty()) << c.what;
    EXPECT_NEAR(ranked[0].heading, c.heading, 1e-3f) << c.what;
  }
}

TEST(AimChoice, DifferentOutcomesOrGapsSplitRunsAndWorthlessLinesGiveNone) {
  EXPECT_TRUE(RankAimCandidates(Sweep(0, 359.5f, 0.5f, kNothing)).empty());
  const auto middles = [](const std::vector<AimSample>& samples) {
    std::vector<AimCandidate> ranked = RankAimCandidates(samples);
    // Counts the narrow candidates: each part below spans 1 degree, while two parts joined into
    // one run would span at least 2.5 and not count.
    return std::count_if(ranked.begin(), ranked.end(), [](const AimCandidate& c) { return c.width < 1.5f; });
  };
  // The three checks differ in met, in grazes, and in a gap alone.
  EXPECT_EQ(middles(Join({Sweep(0, 1, 0.5f, Meets(1, 10)), Sweep(1.5f, 2.5f, 0.5f, Meets(2, 10))})), 2);
  EXPECT_EQ(middles(Join({Sweep(0, 1, 0.5f, Meets(1, 10)), Sweep(1.5f, 2.5f, 0.5f, Meets(1, 10, 0, true))})), 2);
  EXPECT_EQ(middles(Join({Sweep(0, 1, 0.5f, Meets(1, 10)), Sweep(5, 6, 0.5f, Meets(1, 10))})), 2);
}

TEST(AimChoice, RetriesStepPastFailedLinesToOtherRunsThenOtherPointsOfARun) {
  const std::vector<AimCandidate> ranked =
      RankAimCandidates(Join({Sweep(100, 110, 0.5f, Meets(1, 20)), Sweep(10, 11, 0.5f, Meets(2, 10))}));
  // The middles of the two runs come first, 105 and 10.5, then the quarter points of the wide run.
  // A failed 105.1 rules out 105, so the match is not exact.
  const std::pair<std::vector<float>, float> cases[] = {
      {{}, 105.0f},
      {{105.1f}, 10.5f},
      {{105.0f, 10.5f}, 102.5f},
      {{105.0f, 10.5f, 102.5f}, 107.5f},
  };
  for (const auto& [failed, expected] : cases) {
    const AimCandidate* next = FirstUntried(ranked, failed);
    ASSERT_NE(next, nullptr);
    EXPECT_NEAR(next->heading, expected, 1e-3f) << failed.size() << " failed";
  }
  // The run of one degree offers no second point, so four failures exhaust the list.
  EXPECT_EQ(FirstUntried(ranked, {105.0f, 10.5f, 102.5f, 107.5f}), nullptr);
}

}  // namespace
}  // namespace app

/*
 * Turns traced samples into an ordered list of headings to throw along. RankAimCandidates wraps
 * and sorts the samples, FindRuns joins matching neighbours into runs, Better orders the runs and
 * At picks points inside them. FirstUntried walks that list in order, so the ranking also decides
 * what a retry throws next. Nothing is kept between calls.
 */
#include "app/runner/aim_choice.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// Headings from `first` to `last` (last may pass 360 after a merge across 0).
struct Run {
  float first = 0.0f;
  float last = 0.0f;
  ThrowOutcome outcome;
};

// A run this many degrees wide or more offers other lines for retries.
constexpr float kWideRunDegrees = 1.5f;

bool Continues(const AimSample& previous, const AimSample& sample) {
  return sample.outcome.SameAs(previous.outcome) && sample.heading - previous.heading <= kLargestSampleGap;
}

// The runs of samples sorted by heading that are worth something; a run
// that touches 0 degrees from both sides counts once.
std::vector<Run> FindRuns(const std::vector<AimSample>& sorted) {
  std::vector<Run> runs;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const AimSample& sample = sorted[i];
    if (sample.outcome.worth <= 0.0f) continue;
    if (i > 0 && Continues(sorted[i - 1], sample)) {
      runs.back().last = sample.heading;
    } else {
      runs.push_back({sample.heading, sample.heading, sample.outcome});
    }
  }
  // A lone run must not reach the merge below: joined to itself, it would be erased and nothing
  // would be left.
  if (runs.size() < 2) return runs;
  AimSample wrapped = sorted.front();
  wrapped.heading += 360.0f;
  // The last run must end at the last sample to touch 0 degrees. Runs 358 to 359.5 and 0 to 3
  // become 358 to 363, whose middle, 360.5, At wraps to 0.5.
  if (wrapped.outcome.worth > 0.0f && Continues(sorted.back(), wrapped) && runs.back().last == sorted.back().heading) {
    runs.back().last = runs.front().last + 360.0f;
    runs.erase(runs.begin());
  }
  return runs;
}

// A run that one traced heading alone holds is as uncertain as a grazing line.
float RunWorth(const Run& run) {
  // RankWorth has already cut a grazing line, so a lone grazing heading is not cut twice.
  const float worth = RankWorth(run.outcome);
  return run.last == run.first && !run.outcome.grazes ? kGrazingShare * worth : worth;
}

bool Better(const Run& a, const Run& b) {
  const float worthA = RunWorth(a);
  const float worthB = RunWorth(b);
  if (worthA != worthB) return worthA > worthB;
  const float widthA = a.last - a.first;
  const float widthB = b.last - b.first;
  if (widthA != widthB) return widthA > widthB;
  if (a.outcome.bounces != b.outcome.bounces) return a.outcome.bounces < b.outcome.bounces;
  return a.first < b.first;
}

AimCandidate At(const Run& run, float part) {
  const float width = run.last - run.first;
  return {WrapDegrees(run.first + part * width), width, run.outcome};
}

}  // namespace

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which lies outside the
  // range.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

float HeadingOf(const engine::Vec3& direction) {
  if (direction.x == 0.0f && direction.z == 0.0f) return 0.0f;
  return WrapDegrees(glm::degrees(std::atan2(direction.x, direction.z)));
}

float TurnDegrees(float from, float to) {
  // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it is 340, which becomes
  // -20.
  const float turn = WrapDegrees(to - from);
  return turn > 180.0f ? turn - 360.0f : turn;
}

float RankWorth(const ThrowOutcome& outcome) {
  return outcome.grazes ? kGrazingShare * outcome.worth : outcome.worth;
}

std::vector<AimCandidate> RankAimCandidates(std::vector<AimSample> samples) {
  for (AimSample& sample : samples) sample.heading = WrapDegrees(sample.heading);
  std::stable_sort(samples.begin(), samples.end(),
                   [](const AimSample& a, const AimSample& b) { return a.heading < b.heading; });
  std::vector<Run> runs = FindRuns(samples);
  std::stable_sort(runs.begin(), runs.end(), Better);
  std::vector<AimCandidate> candidates;
  for (const Run& run : runs) candidates.push_back(At(run, 0.5f));
  // Quarter points follow all the middles, so other runs are tried before a wide one is tried
  // again: 10 to 14 gives 12, later 11 and 13.
  for (const Run& run : runs) {
    if (run.last - run.first < kWideRunDegrees) continue;
    candidates.push_back(At(run, 0.25f));
    candidates.push_back(At(run, 0.75f));
  }
  return candidates;
}

const AimCandidate* FirstUntried(const std::vector<AimCandidate>& candidates, const std::vector<float>& failed) {
  for (const AimCandidate& candidate : candidates) {
    const bool tried = std::any_of(failed.begin(), failed.end(), [&](float heading) {
      return std::abs(TurnDegrees(heading, candidate.heading)) < kSameLineDegrees;
    });
    // Points into the caller's vector, so it lasts only while that is unchanged.
    if (!tried) return &candidate;
  }
  return nullptr;
}

}  // namespace app

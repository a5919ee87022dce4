#include "app/runner/aim_choice.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// Headings from `first` to `last` (last may pass 360 after a merge across 0).
struct Run {
  float first = 0.0f;
  float last = 0.0f;
  int enemy = -1;
  bool bounce = false;
};

bool Continues(const AimSample& previous, const AimSample& sample) {
  return sample.enemy >= 0 && sample.enemy == previous.enemy && sample.bounce == previous.bounce &&
         sample.heading - previous.heading <= kLargestSampleGap;
}

// The runs of hits in samples sorted by heading; a run that touches 0
// degrees from both sides counts once.
std::vector<Run> FindRuns(const std::vector<AimSample>& sorted) {
  std::vector<Run> runs;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const AimSample& sample = sorted[i];
    if (i > 0 && Continues(sorted[i - 1], sample)) {
      runs.back().last = sample.heading;
    } else if (sample.enemy >= 0) {
      runs.push_back({sample.heading, sample.heading, sample.enemy, sample.bounce});
    }
  }
  if (runs.size() < 2) return runs;
  AimSample wrapped = sorted.front();
  wrapped.heading += 360.0f;
  if (sorted.front().enemy >= 0 && Continues(sorted.back(), wrapped)) {
    runs.back().last = runs.front().last + 360.0f;
    runs.erase(runs.begin());
  }
  return runs;
}

float Score(const AimCandidate& candidate) {
  return candidate.width + (candidate.bounce ? 0.0f : kStraightLineBonus);
}

}  // namespace

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

float HeadingOf(const engine::Vec3& direction) {
  if (direction.x == 0.0f && direction.z == 0.0f) return 0.0f;
  return WrapDegrees(glm::degrees(std::atan2(direction.x, direction.z)));
}

float TurnDegrees(float from, float to) {
  const float turn = WrapDegrees(to - from);
  return turn > 180.0f ? turn - 360.0f : turn;
}

std::vector<AimCandidate> RankAimCandidates(std::vector<AimSample> samples) {
  for (AimSample& sample : samples) sample.heading = WrapDegrees(sample.heading);
  std::stable_sort(samples.begin(), samples.end(), [](const AimSample& a, const AimSample& b) {
    return a.heading != b.heading ? a.heading < b.heading : a.enemy < b.enemy;
  });
  std::vector<AimCandidate> candidates;
  for (const Run& run : FindRuns(samples)) {
    const float width = run.last - run.first;
    candidates.push_back({WrapDegrees(run.first + 0.5f * width), width, run.enemy, run.bounce});
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](const AimCandidate& a, const AimCandidate& b) {
    return Score(a) != Score(b) ? Score(a) > Score(b) : a.heading < b.heading;
  });
  return candidates;
}

std::vector<float> RankNearMisses(const std::vector<AimSample>& samples, float units, float apart) {
  std::vector<AimSample> misses;
  for (const AimSample& sample : samples) {
    if (sample.enemy < 0 && sample.miss <= units) misses.push_back(sample);
  }
  std::stable_sort(misses.begin(), misses.end(), [](const AimSample& a, const AimSample& b) { return a.miss < b.miss; });
  std::vector<float> headings;
  for (const AimSample& miss : misses) {
    const float heading = WrapDegrees(miss.heading);
    const bool distinct = std::none_of(headings.begin(), headings.end(), [&](float chosen) {
      return std::abs(TurnDegrees(chosen, heading)) < apart;
    });
    if (distinct) headings.push_back(heading);
  }
  return headings;
}

float DistanceToSegment(const engine::Vec2& point, const engine::Vec2& a, const engine::Vec2& b) {
  const engine::Vec2 along = b - a;
  const float lengthSquared = glm::dot(along, along);
  const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(point - a, along) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return glm::length(point - (a + t * along));
}

}  // namespace app

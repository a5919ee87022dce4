// Choosing where to throw from a sweep of the aim preview. The bot turns the
// aim once round and notes, for each heading the preview was drawn with,
// which enemy the line ended on; runs of neighbouring headings that end on
// the same enemy become candidates, the widest (the most forgiving) first.
//
// Headings are degrees of the throw direction on the ground: 0 is world +z,
// 90 is world +x.
#pragma once

#include <limits>
#include <vector>

#include "engine/math/math.h"

namespace app {

// The heading of a ground direction (its x and z), in [0, 360).
float HeadingOf(const engine::Vec3& direction);
// `degrees` brought into [0, 360).
float WrapDegrees(float degrees);
// The signed turn from heading `from` to heading `to`, in (-180, 180].
float TurnDegrees(float from, float to);

struct AimSample {
  float heading = 0.0f;
  int enemy = -1;       // index of the enemy the preview ended on; -1: none
  bool bounce = false;  // the line reached it off a wall
  // World units on the ground from the line's last segment to the nearest
  // enemy, for a line that ends on none.
  float miss = std::numeric_limits<float>::infinity();
};

struct AimCandidate {
  float heading = 0.0f;  // the middle of the run
  float width = 0.0f;    // degrees from the run's first heading to its last
  int enemy = -1;
  bool bounce = false;
};

// Neighbouring samples farther apart than this do not form one run.
inline constexpr float kLargestSampleGap = 6.0f;
// A straight line is worth this many degrees of width over a bounce: the
// flight follows the preview less closely after a wall.
inline constexpr float kStraightLineBonus = 4.0f;

// The candidates of a sweep, best first; empty when no sample met an enemy.
// Samples may come in any order and cover the circle more than once.
std::vector<AimCandidate> RankAimCandidates(std::vector<AimSample> samples);

// The headings of lines that passed within `units` of an enemy without
// ending on one, nearest first, each at least `apart` degrees from those
// before it.
std::vector<float> RankNearMisses(const std::vector<AimSample>& samples, float units, float apart);

// The ground distance from `point` to the segment from `a` to `b`.
float DistanceToSegment(const engine::Vec2& point, const engine::Vec2& a, const engine::Vec2& b);

}  // namespace app

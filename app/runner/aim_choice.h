// Choosing where to throw from a fan of traced headings. Each heading's
// trace gives an outcome (what the throw is worth, which things it meets);
// runs of neighbouring headings with the same outcome become candidates,
// the most worth first and, among equals, the widest (the most forgiving).
// A line that grazes a wall's end, or that only one traced heading holds,
// is less certain than its trace says and counts for half.
// A retry steps past the lines that failed before.
//
// Headings are degrees of the throw direction on the ground: 0 is world +z,
// 90 is world +x.
#pragma once

#include <vector>

#include "app/runner/throw_trace.h"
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
  ThrowOutcome outcome;
};

struct AimCandidate {
  float heading = 0.0f;  // where in the run to throw
  float width = 0.0f;    // degrees from the run's first heading to its last
  ThrowOutcome outcome;
};

// Neighbouring samples farther apart than this do not form one run.
inline constexpr float kLargestSampleGap = 2.0f;
// A line that grazes a wall's end counts this part of its worth.
inline constexpr float kGrazingShare = 0.5f;
// Two headings this close are the same line.
inline constexpr float kSameLineDegrees = 0.4f;

// What a candidate is ranked by: its worth, less for a grazing line.
float RankWorth(const ThrowOutcome& outcome);

// The candidates of a fan, best first: the middle of every run worth
// something, then the quarter points of the wider runs (other lines
// through the same things, for retries). Samples may come in any order.
std::vector<AimCandidate> RankAimCandidates(std::vector<AimSample> samples);

// The first candidate that is none of the `failed` headings.
const AimCandidate* FirstUntried(const std::vector<AimCandidate>& candidates, const std::vector<float>& failed);

}  // namespace app

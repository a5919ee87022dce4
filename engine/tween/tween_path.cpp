/*
 * The constructor walks the curve in steps and records the distance covered at each. Locate
 * searches that table to turn a share of the length into a segment and a parameter, and PositionAt
 * and DirectionAt evaluate the curve there. Distances in the table must not decrease, because the
 * search is binary.
 */
#include "engine/tween/tween_path.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kSamePointDistance = 1e-6f;

}  // namespace

TweenPath::TweenPath(const std::vector<Vec3>& points, PathType type, int resolution) : type_(type) {
  for (const Vec3& point : points) {
    // Compared with the last point kept, not the last one given, so tiny steps add up: of x = 0,
    // 0.6e-6 and 1.2e-6 the second is dropped and the third kept.
    if (points_.empty() || glm::length(point - points_.back()) > kSamePointDistance) points_.push_back(point);
  }
  // A straight segment's length is exact in one step.
  const int steps = type == PathType::Linear ? 1 : std::max(1, resolution);
  const int segments = static_cast<int>(points_.size()) - 1;
  pointDistances_.push_back(0.0f);
  samples_.push_back({0.0f, 0, 0.0f});
  for (int segment = 0; segment < segments; ++segment) {
    Vec3 previous = points_[segment];
    for (int step = 1; step <= steps; ++step) {
      const float t = static_cast<float>(step) / static_cast<float>(steps);
      const Vec3 position = CurveAt(segment, t);
      length_ += glm::length(position - previous);
      samples_.push_back({length_, segment, t});
      previous = position;
    }
    pointDistances_.push_back(length_);
  }
}

float TweenPath::ShareAtPoint(int index) const {
  if (length_ <= 0.0f || index <= 0) return 0.0f;
  // Dropped repeats sit at the same place as the point before them.
  const int last = static_cast<int>(pointDistances_.size()) - 1;
  return pointDistances_[std::min(index, last)] / length_;
}

TweenPath::Sample TweenPath::Locate(float share) const {
  if (samples_.size() < 2) return samples_.front();
  const float distance = std::clamp(share, 0.0f, 1.0f) * length_;
  // Starting at the second sample guarantees that one precedes the result, even at share 0.
  auto after = std::lower_bound(samples_.begin() + 1, samples_.end(), distance,
                                [](const Sample& s, float d) { return s.distance < d; });
  if (after == samples_.end()) return samples_.back();
  const Sample& before = *(after - 1);
  const float span = after->distance - before.distance;
  // With samples of one segment at distance 2 (t 0.5) and 4 (t 1), distance 3 gives ratio 0.5 and
  // so t 0.75.
  const float ratio = span > 0.0f ? (distance - before.distance) / span : 1.0f;
  // A segment's first sample continues the previous segment's last one.
  const float startT = before.segment == after->segment ? before.t : 0.0f;
  return {distance, after->segment, startT + (after->t - startT) * ratio};
}

Vec3 TweenPath::PositionAt(float share) const {
  const Sample at = Locate(share);
  return points_.size() < 2 ? points_.front() : CurveAt(at.segment, at.t);
}

Vec3 TweenPath::DirectionAt(float share) const {
  if (points_.size() < 2) return Vec3(0.0f);
  const Sample at = Locate(share);
  return SafeNormalize(CurveDerivative(at.segment, at.t));
}

void TweenPath::ControlPoints(int segment, Vec3& p0, Vec3& p1, Vec3& p2, Vec3& p3) const {
  const int last = static_cast<int>(points_.size()) - 1;
  p1 = points_[segment];
  p2 = points_[segment + 1];
  // Clamping makes p0 equal p1 on the first segment and p3 equal p2 on the last, so the formulas
  // need no special case there.
  p0 = points_[std::max(0, segment - 1)];
  p3 = points_[std::min(last, segment + 2)];
}

Vec3 TweenPath::CurveAt(int segment, float t) const {
  // Returning the stored points avoids the rounding of the blends below.
  if (t <= 0.0f) return points_[segment];
  if (t >= 1.0f) return points_[segment + 1];
  if (type_ == PathType::Linear) return points_[segment] * (1.0f - t) + points_[segment + 1] * t;
  Vec3 p0, p1, p2, p3;
  ControlPoints(segment, p0, p1, p2, p3);
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

Vec3 TweenPath::CurveDerivative(int segment, float t) const {
  if (type_ == PathType::Linear) return points_[segment + 1] - points_[segment];
  Vec3 p0, p1, p2, p3;
  ControlPoints(segment, p0, p1, p2, p3);
  // This is the derivative by t of the cubic in CurveAt; change both together, or the direction
  // stops matching the motion.
  return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                 3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t);
}

}  // namespace engine

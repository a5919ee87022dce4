// A path through points, straight or a Catmull-Rom curve, read at constant
// speed: a share of the path is a share of its length, measured by sampling
// each segment.
#pragma once

#include <vector>

#include "engine/math/math.h"
#include "engine/tween/tween_options.h"

namespace engine {

class TweenPath {
 public:
  // `resolution` is the number of samples per segment that measure a
  // curved segment's length (at least 1; straight segments need none).
  // Points that repeat the one before them are dropped.
  TweenPath(const std::vector<Vec3>& points, PathType type, int resolution);

  // Length in world units (of the sampled curve).
  float Length() const { return length_; }
  const std::vector<Vec3>& Points() const { return points_; }
  // The share of the length at which the path passes point `index`.
  float ShareAtPoint(int index) const;

  // The position at `share` (0..1, clamped) of the length. The points
  // themselves are met exactly.
  Vec3 PositionAt(float share) const;
  // The unit direction of travel at `share`; zero on a path of one point.
  Vec3 DirectionAt(float share) const;

 private:
  // A point of the length table: `distance` along the path is reached at
  // parameter `t` (0..1) of segment `segment`.
  struct Sample {
    float distance;
    int segment;
    float t;
  };

  // Segment and parameter at `share` of the length.
  Sample Locate(float share) const;
  Vec3 CurveAt(int segment, float t) const;
  Vec3 CurveDerivative(int segment, float t) const;
  // The four control points of a Catmull-Rom segment; the ends repeat.
  void ControlPoints(int segment, Vec3& p0, Vec3& p1, Vec3& p2, Vec3& p3) const;

  std::vector<Vec3> points_;
  PathType type_;
  std::vector<Sample> samples_;
  std::vector<float> pointDistances_;
  float length_ = 0.0f;
};

}  // namespace engine

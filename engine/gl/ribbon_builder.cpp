/*
 * Turns lines and trails into triangles in two steps. LinePoints or TrailPoints first reduces its
 * source to ribbon points in world space, then AppendRibbon widens these into a strip that turns
 * towards the camera at each point.
 */
#include "engine/gl/ribbon_builder.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/render/line_renderer.h"
#include "engine/render/motion_trail.h"

namespace engine {

namespace {

// The direction across the strip at point `i`, unit length.
Vec3 SideAt(const std::vector<RibbonPoint>& points, std::size_t i, const Vec3& cameraPosition, const Vec3& previous) {
  // An inner point takes its direction from both neighbours, so the two segments meeting there
  // share one edge; an end point has only its single segment to go by.
  const std::size_t before = i == 0 ? 0 : i - 1;
  const std::size_t after = std::min(i + 1, points.size() - 1);
  const Vec3 along = points[after].position - points[before].position;
  const Vec3 toCamera = cameraPosition - points[i].position;
  const Vec3 side = glm::cross(along, toCamera);
  const float length = glm::length(side);
  // The cross product vanishes where points coincide or the strip runs straight at the camera; the
  // previous side then stands in, which avoids dividing by zero.
  return length > 1e-6f ? side / length : previous;
}

}  // namespace

void AppendRibbon(const std::vector<RibbonPoint>& points, const Vec3& cameraPosition, std::vector<ColorVertex>& out) {
  if (points.size() < 2) return;
  Vec3 side = kUp;
  Vec3 lastLeft(0.0f);
  Vec3 lastRight(0.0f);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const RibbonPoint& p = points[i];
    side = SideAt(points, i, cameraPosition, side);
    const Vec3 half = side * (p.width * 0.5f);
    const Vec3 left = p.position - half;
    const Vec3 right = p.position + half;
    // The first point only sets the starting edge; each later one closes a segment with the edge
    // before it.
    if (i > 0) {
      const Vec4& before = points[i - 1].color;
      out.push_back({lastLeft, before});
      out.push_back({lastRight, before});
      out.push_back({right, p.color});
      out.push_back({lastLeft, before});
      out.push_back({right, p.color});
      out.push_back({left, p.color});
    }
    lastLeft = left;
    lastRight = right;
  }
}

void LinePoints(const LineRenderer& line, std::vector<RibbonPoint>& points) {
  points.clear();
  const Node& node = line.GetNode();
  const Mat4 toWorld = line.useWorldSpace ? Mat4(1.0f) : node.LocalToWorldMatrix();
  for (const Vec3& position : line.positions) {
    points.push_back({Vec3(toWorld * Vec4(position, 1.0f)), line.width, line.color});
  }
}

void TrailPoints(const MotionTrail& trail, double now, std::vector<RibbonPoint>& points) {
  points.clear();
  // Keeps the division below defined when the trail's time is zero.
  const double lifetime = std::max(static_cast<double>(trail.time), 1e-6);
  for (const MotionTrail::Point& point : trail.Points()) {
    // With a time of 2 seconds, a point 0.5 seconds old has age 0.25 and keeps three quarters of
    // the width.
    const float age = static_cast<float>(std::clamp((now - point.time) / lifetime, 0.0, 1.0));
    points.push_back({point.position, trail.width * (1.0f - age), glm::mix(trail.startColor, trail.endColor, age)});
  }
}

}  // namespace engine

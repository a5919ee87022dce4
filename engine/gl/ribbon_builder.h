// Camera-facing strips through a list of points: the geometry of line
// renderers and motion trails, built on the CPU as colored triangles.
#pragma once

#include <vector>

#include "engine/math/math.h"

namespace engine {

class LineRenderer;
class MotionTrail;

struct ColorVertex {
  Vec3 position{0.0f};
  Vec4 color{1.0f};
};

struct RibbonPoint {
  Vec3 position{0.0f};
  float width = 0.0f;  // world units across the strip
  Vec4 color{1.0f};
};

// Appends two triangles per segment to `out`: a strip through `points`
// whose flat side faces `cameraPosition`.
void AppendRibbon(const std::vector<RibbonPoint>& points, const Vec3& cameraPosition, std::vector<ColorVertex>& out);

// The points of a line renderer in world space, its width and color;
// `points` is overwritten.
void LinePoints(const LineRenderer& line, std::vector<RibbonPoint>& points);

// The points of a trail at game time `now` (seconds): full width and
// startColor at the newest point, narrowing to nothing and fading to
// endColor as points age towards the trail's time.
void TrailPoints(const MotionTrail& trail, double now, std::vector<RibbonPoint>& points);

}  // namespace engine

#include "engine/ui/image_fill.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kFullTurn = 360.0f;

ImageShape Quad(const UiRect& rect) {
  const Vec2 max = rect.Max();
  return {{rect.min, Vec2(max.x, rect.min.y), max, Vec2(rect.min.x, max.y)}};
}

ImageShape HorizontalFill(const UiRect& rect, FillOrigin origin, float amount) {
  UiRect part = rect;
  part.size.x = rect.size.x * amount;
  if (origin == FillOrigin::Right) part.min.x = rect.Max().x - part.size.x;
  return Quad(part);
}

// Clockwise angle from straight up, in degrees, of each radial origin.
float OriginAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Top: return 0.0f;
    case FillOrigin::Right: return 90.0f;
    case FillOrigin::Bottom: return 180.0f;
    case FillOrigin::Left: return 270.0f;
  }
  return 0.0f;
}

// The point of the rectangle's edge in the direction `degrees` (clockwise
// from up). Angles are taken in the rectangle's normalised square, so that
// an eighth of a turn from an edge's middle always reaches a corner.
Vec2 EdgePoint(const UiRect& rect, float degrees) {
  const float radians = glm::radians(degrees);
  const Vec2 direction(std::sin(radians), std::cos(radians));
  const float reach = std::max(std::abs(direction.x), std::abs(direction.y));
  const Vec2 square = direction / reach;  // on the edge of [-1, 1]^2
  return rect.Center() + square * rect.size * 0.5f;
}

ImageShape RadialFill(const UiRect& rect, FillOrigin origin, bool clockwise, float amount) {
  const float start = OriginAngle(origin);
  const float sweep = kFullTurn * amount;
  const float sign = clockwise ? 1.0f : -1.0f;
  ImageShape shape;
  shape.points.push_back(rect.Center());
  shape.points.push_back(EdgePoint(rect, start));
  // The corners lie at 45 + 90k degrees; from the middle of an edge the k-th
  // one ahead is 45 + 90k degrees into the sweep.
  for (float corner = 45.0f; corner < sweep; corner += 90.0f) {
    shape.points.push_back(EdgePoint(rect, start + sign * corner));
  }
  shape.points.push_back(EdgePoint(rect, start + sign * sweep));
  return shape;
}

}  // namespace

float ImageShape::Area() const {
  float twice = 0.0f;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const Vec2 a = points[i] - points[0];
    const Vec2 b = points[i + 1] - points[0];
    twice += a.x * b.y - a.y * b.x;
  }
  return std::abs(twice) * 0.5f;
}

ImageShape VisibleShape(const FillSettings& fill, const UiRect& rect) {
  if (fill.type == ImageType::Simple) return Quad(rect);
  const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return {};
  if (fill.method == FillMethod::Horizontal) return HorizontalFill(rect, fill.origin, amount);
  return RadialFill(rect, fill.origin, fill.clockwise, amount);
}

}  // namespace engine

// The visible part of an image: its whole rectangle, or the part that its
// fill amount uncovers.
//
// The shape is a triangle fan in the rectangle's space: points[0] is the
// fan's centre and each triangle is (points[0], points[i], points[i + 1]).
// Its winding follows the fill direction, so draw it without face culling.
// Texture coordinates follow from the rectangle: (p - min) / size.
#pragma once

#include <vector>

#include "engine/math/math.h"
#include "engine/ui/ui_rect.h"

namespace engine {

enum class ImageType { Simple, Filled };

enum class FillMethod {
  Horizontal,  // uncovers from the left or the right edge
  Radial360,   // sweeps round the centre from the middle of an edge
};

// Horizontal fills start at Left or Right (any other origin: Left); radial
// fills start at the middle of the named edge.
enum class FillOrigin { Left, Right, Top, Bottom };

struct FillSettings {
  ImageType type = ImageType::Simple;
  FillMethod method = FillMethod::Horizontal;
  FillOrigin origin = FillOrigin::Left;
  bool clockwise = true;
  // 0 (nothing) .. 1 (all); clamped.
  float amount = 1.0f;
};

struct ImageShape {
  std::vector<Vec2> points;

  bool Empty() const { return points.size() < 3; }
  // Area covered, in the rectangle's units squared.
  float Area() const;
};

ImageShape VisibleShape(const FillSettings& fill, const UiRect& rect);

}  // namespace engine

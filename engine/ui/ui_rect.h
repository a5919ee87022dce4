// An axis-aligned rectangle of the user interface, in canvas units (or the
// units of whatever space it is given in).
#pragma once

#include "engine/math/math.h"

namespace engine {

struct UiRect {
  Vec2 min{0.0f};
  Vec2 size{0.0f};

  Vec2 Max() const { return min + size; }
  Vec2 Center() const { return min + size * 0.5f; }
  // Edges count as inside.
  bool Contains(const Vec2& point) const {
    const Vec2 max = Max();
    return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
  }
  // The point at a normalised position: (0, 0) the bottom left, (1, 1) the top right.
  Vec2 PointAt(const Vec2& normalized) const { return min + size * normalized; }
};

}  // namespace engine

// A line through a list of points, drawn as a flat strip facing the camera.
// The component's enabled flag shows or hides it.
#pragma once

#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/math/math.h"

namespace engine {

class LineRenderer : public Component {
 public:
  static void Describe(ComponentType<LineRenderer>& type);

  // The points in order; world positions when useWorldSpace, else in the
  // node's local space.
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  // Width of the strip in world units.
  float width = 0.1f;
  Vec4 color{1.0f};

  int PositionCount() const { return static_cast<int>(positions.size()); }
  // Grows (new points at the origin) or shrinks the list; a negative count
  // is an error and empties it.
  void SetPositionCount(int count);
  // Out-of-range indices are reported and change nothing.
  void SetPosition(int index, const Vec3& position);
  // The point at `index`; out of range: reported, and the origin.
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }

 private:
  bool CheckIndex(int index, const char* operation) const;
};

}  // namespace engine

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
  // Dashes of dashLength world units with gapLength between, marching
  // towards the last point at dashSpeed units per second of game time, so
  // the line shows which way it runs; a length or gap of 0 draws it whole.
  float dashLength = 0.0f;
  float gapLength = 0.0f;
  float dashSpeed = 0.0f;
  // A border this many world units wide on each side, under the line, so a
  // light line with a dark border (or the other way) reads on any ground.
  float outlineWidth = 0.0f;
  Vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  // A level ring of this radius (world units) around the last point, to
  // mark where the line ends; 0 draws none.
  float endMarkerRadius = 0.0f;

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

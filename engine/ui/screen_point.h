// From screen points (pixels, origin at the bottom left, y up) to points of
// the user interface.
#pragma once

#include <optional>

#include "engine/math/math.h"

namespace engine {

class Camera;
class RectTransform;

struct ScreenRay {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// The ray from `camera` through a point of a screen of the given size in
// pixels, starting on the near clip plane.
ScreenRay CameraRay(const Camera& camera, const Vec2& screenPoint, int screenWidth, int screenHeight);

// The point of `rect`'s plane under a screen point, in the rectangle's own
// space (its pivot at (0, 0)). `camera` is the camera the canvas is seen
// through; null for an overlay canvas, whose world is the screen. False
// (and `localPoint` untouched) when the plane is edge-on to the view or
// behind the camera.
bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vec2 screenPoint, Camera* camera, Vec2& localPoint);

// Whether a screen point falls inside `rect` (edges included); never for a
// rectangle scaled to nothing.
bool RectangleContainsScreenPoint(RectTransform& rect, Vec2 screenPoint, Camera* camera);

}  // namespace engine

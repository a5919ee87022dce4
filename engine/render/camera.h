// A camera: how the scene is projected onto the screen.
//
// Cameras look along their node's +z with +x to the right of the screen (a
// left-handed view). Screen points are pixels with the origin at the bottom
// left and y up.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/math/math.h"

namespace engine {

class Camera : public Component {
 public:
  static void Describe(ComponentType<Camera>& type);

  // Vertical field of view in degrees (perspective cameras).
  float fieldOfView = 60.0f;
  // Distances of the near and far clip planes, world units.
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  bool orthographic = false;
  // Half the height of the view in world units (orthographic cameras).
  float orthographicSize = 5.0f;
  // The color the view is cleared to before drawing, RGBA 0..1.
  Vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  // Cameras draw in increasing depth: a higher one draws over a lower one.
  float depth = 0.0f;

  // A shake: an offset of the drawn view along the camera's own right, up
  // and forward axes, world units. Only the drawn frame moves; the node,
  // ViewMatrix and screen points ignore it, so aiming and every query stay
  // where the game put the camera.
  Vec3 shakeOffset{0.0f};

  // World to camera space: +z ahead, +x right, +y up; unit scale.
  Mat4 ViewMatrix() const;
  // ViewMatrix moved by shakeOffset: the view the frame is drawn with.
  Mat4 DrawnViewMatrix() const;
  // Where the frame is drawn from: the node's position moved by shakeOffset.
  Vec3 DrawnPosition() const;
  // Camera space to clip space (OpenGL's -1..1 depth range) for a screen of
  // `aspect` = width / height.
  Mat4 ProjectionMatrix(float aspect) const;
  // Where a world point lands on a screen of the given size in pixels:
  // x and y in pixels, z the distance in front of the camera in world units
  // (negative behind it).
  Vec3 WorldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const;
};

}  // namespace engine

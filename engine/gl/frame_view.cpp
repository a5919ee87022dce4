/*
 * Gathers one camera's matrices, position and axes into a FrameView, with the position and view
 * matrix as drawn and the axes straight from its node.
 */
#include "engine/gl/frame_view.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/render/camera.h"

namespace engine {

FrameView MakeFrameView(const Camera& camera, Vec2 pixels) {
  FrameView frame;
  // Keeps the aspect ratio below from dividing by zero.
  frame.viewportPixels = glm::max(pixels, Vec2(1.0f));
  frame.view = camera.DrawnViewMatrix();
  frame.projection = camera.ProjectionMatrix(frame.viewportPixels.x / frame.viewportPixels.y);
  frame.viewProjection = frame.projection * frame.view;
  const Node& node = camera.GetNode();
  frame.cameraPosition = camera.DrawnPosition();
  frame.cameraRight = node.Right();
  frame.cameraUp = node.Up();
  return frame;
}

}  // namespace engine

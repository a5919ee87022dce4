/*
 * Derives the view and projection matrices from the node's pose and the lens fields, afresh on
 * each call, so a change to either shows at once. Screen points chain the unshaken view, the
 * projection and the divide by w.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/node.h"

namespace engine {

Mat4 Camera::ViewMatrix() const {
  const Node& node = GetNode();
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), node.Position()) * glm::mat4_cast(node.Rotation());
  return glm::inverse(cameraToWorld);
}

Vec3 Camera::DrawnPosition() const {
  const Node& node = GetNode();
  return node.Position() + node.Rotation() * shakeOffset;
}

Mat4 Camera::DrawnViewMatrix() const {
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), DrawnPosition()) * glm::mat4_cast(GetNode().Rotation());
  return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  // Keeps a zero or negative aspect from collapsing or mirroring the projection.
  const float safeAspect = std::max(aspect, 1e-6f);
  if (orthographic) {
    const float halfHeight = orthographicSize;
    const float halfWidth = halfHeight * safeAspect;
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), safeAspect, nearClip, farClip);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const {
  const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
  const float aspect = static_cast<float>(screenWidth) / static_cast<float>(std::max(screenHeight, 1));
  const Vec4 clip = ProjectionMatrix(aspect) * view;
  // In perspective w equals the view depth, so a point level with the camera would divide by zero.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  const Vec2 ndc(clip.x / w, clip.y / w);
  // Maps -1..1 to pixels: on a 1920 wide screen, ndc.x 0 gives 960 and 1 gives 1920.
  return Vec3((ndc.x + 1.0f) * 0.5f * static_cast<float>(screenWidth),
              (ndc.y + 1.0f) * 0.5f * static_cast<float>(screenHeight), view.z);
}

}  // namespace engine

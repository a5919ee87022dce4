/*
 * Turns a pixel on the screen into a ray in the world, then meets that ray with a rectangle's
 * plane and carries the hit into the rectangle's own space. The containment test builds on that
 * conversion and compares the resulting point with the unrotated rectangle, so rotation and scale
 * need no handling of their own. The rectangle is synced before its placement is read, because a
 * stale position would put the plane in the wrong place.
 */
#include "engine/ui/screen_point.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

constexpr float kEdgeOn = 1e-6f;
constexpr float kNoScale = 1e-6f;

Vec3 Unproject(const Mat4& clipToWorld, const Vec2& ndc, float depth) {
  // The inverse projection leaves a w other than 1 under perspective; dividing by it gives the
  // real world point.
  const Vec4 point = clipToWorld * Vec4(ndc, depth, 1.0f);
  return Vec3(point) / point.w;
}

// Where `ray` meets the plane through `point` with normal `normal`; with
// `ahead` only in front of the ray's origin.
std::optional<Vec3> HitPlane(const ScreenRay& ray, const Vec3& point, const Vec3& normal, bool ahead) {
  const float facing = glm::dot(normal, ray.direction);
  // A ray almost parallel to the plane would make the division below blow up.
  if (std::abs(facing) < kEdgeOn) return std::nullopt;
  const float distance = glm::dot(point - ray.origin, normal) / facing;
  if (ahead && distance < 0.0f) return std::nullopt;
  return ray.origin + ray.direction * distance;
}

}  // namespace

ScreenRay CameraRay(const Camera& camera, const Vec2& screenPoint, int screenWidth, int screenHeight) {
  // A screen of zero size counts as one pixel, so no division by zero follows.
  const float width = static_cast<float>(std::max(screenWidth, 1));
  const float height = static_cast<float>(std::max(screenHeight, 1));
  const Mat4 clipToWorld = glm::inverse(camera.ProjectionMatrix(width / height) * camera.ViewMatrix());
  // Maps pixels to -1..1: on a screen 800 wide, x 0 gives -1, 400 gives 0 and 800 gives 1. Y needs
  // no flip since both spaces point up.
  const Vec2 ndc(2.0f * screenPoint.x / width - 1.0f, 2.0f * screenPoint.y / height - 1.0f);
  const Vec3 nearPoint = Unproject(clipToWorld, ndc, -1.0f);
  const Vec3 farPoint = Unproject(clipToWorld, ndc, 1.0f);
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vec2 screenPoint, Camera* camera, Vec2& localPoint) {
  rect.SyncFromCanvas();
  const Node& node = rect.GetNode();
  const Vec3 center = node.Position();
  // An overlay's world is the screen: the ray runs straight into it along +z.
  const ScreenRay ray = camera ? CameraRay(*camera, screenPoint, node.GetWorld().ScreenWidth(),
                                           node.GetWorld().ScreenHeight())
                               : ScreenRay{Vec3(screenPoint, center.z), Vec3(0.0f, 0.0f, 1.0f)};
  // An overlay ray starts at the pivot's depth, so on a tilted rectangle half of the hits have a
  // negative distance; only a camera ray rejects those.
  const std::optional<Vec3> hit = HitPlane(ray, center, node.Rotation() * kForward, camera != nullptr);
  if (!hit) return false;
  localPoint = Vec2(node.InverseTransformPoint(*hit));
  return true;
}

bool RectangleContainsScreenPoint(RectTransform& rect, Vec2 screenPoint, Camera* camera) {
  const Vec3 scale = rect.GetNode().LossyScale();
  if (std::abs(scale.x) < kNoScale || std::abs(scale.y) < kNoScale) return false;
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.Rect().Contains(local);
}

}  // namespace engine

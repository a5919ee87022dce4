/*
 * Turns anchors, pivot and size into a rectangle around the node's origin, and into the node's
 * local position. SyncIn does the placing and remembers the reference point it used; the anchored
 * position is the local position measured from that point. Queries that depend on where nodes
 * stand call SyncFromCanvas first, while Size and Rect work only from the current anchors and
 * sizes up the parent chain and move nothing.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

UiRect Bounds(const std::array<Vec2, 4>& points) {
  Vec2 low = points[0];
  Vec2 high = points[0];
  for (const Vec2& p : points) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return {low, high - low};
}

// In the order bottom left, top left, top right, bottom right.
std::array<Vec2, 4> CornersOf(const UiRect& rect) {
  const Vec2 max = rect.Max();
  return {rect.min, Vec2(rect.min.x, max.y), max, Vec2(max.x, rect.min.y)};
}

// Scales first, then rotates, then moves, taking points from the node's space to its parent's.
Mat4 LocalMatrix(const Node& node) {
  return glm::translate(Mat4(1.0f), node.LocalPosition()) * glm::mat4_cast(node.LocalRotation()) *
         glm::scale(Mat4(1.0f), node.LocalScale());
}

}  // namespace

Vec2 RectTransform::AnchoredPosition() {
  SyncFromCanvas();
  // Read back from the node, so changes made directly to its local position count.
  return Vec2(GetNode().LocalPosition()) - usedReference_;
}

void RectTransform::SetAnchoredPosition(const Vec2& anchoredPosition) {
  SyncFromCanvas();
  Node& node = GetNode();
  const Vec2 local = usedReference_ + anchoredPosition;
  node.SetLocalPosition(Vec3(local, node.LocalPosition().z));
}

UiRect RectTransform::ParentRect() const {
  const Node* parent = GetNode().Parent();
  const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
  return parentRect ? parentRect->Rect() : UiRect{};
}

Vec2 RectTransform::Size() const { return RectIn(ParentRect()).size; }

UiRect RectTransform::Rect() const { return RectIn(ParentRect()); }

UiRect RectTransform::RectIn(const UiRect& parentRect) const {
  // A parent 200 wide with anchors at 0.25 and 0.75 and a sizeDelta of 10 gives 110. Equal anchors
  // leave sizeDelta alone.
  const Vec2 size = parentRect.size * (anchorMax - anchorMin) + sizeDelta;
  // The minimum is set so that the pivot falls on the node's origin: width 110 with pivot 0.5 runs
  // from -55 to 55.
  return {-pivot * size, size};
}

void RectTransform::Sync() { SyncIn(ParentRect()); }

void RectTransform::SyncIn(const UiRect& parentRect) {
  Node& node = GetNode();
  const Vec2 low = parentRect.PointAt(anchorMin);
  const Vec2 high = parentRect.PointAt(anchorMax);
  // The pivot's share of the way between the anchors: anchors at 20 and 60 with pivot 0.25 give
  // 30.
  const Vec2 reference = low + (high - low) * pivot;
  Vec3 local = node.LocalPosition();
  // Only the first layout applies an authored anchored position. Without one the node stays where
  // it is and just the reference is recorded.
  if (!laidOut_) {
    if (anchoredPosition_.authored) {
      local = Vec3(reference + anchoredPosition_.value, local.z);
      node.SetLocalPosition(local);
    }
    laidOut_ = true;
  } else if (reference != usedReference_) {
    // Moves the node by the reference's shift alone, so other changes to its position survive: if
    // the reference goes from 100 to 120, a node at 130 goes to 150 and stays 30 away.
    node.SetLocalPosition(local + Vec3(reference - usedReference_, 0.0f));
  }
  usedReference_ = reference;
}

void RectTransform::SyncFromCanvas() {
  if (Canvas* canvas = GetCanvas()) canvas->RootCanvas().FitToScreen();
  std::vector<RectTransform*> chain;
  for (Node* n = &GetNode(); n; n = n->Parent()) {
    RectTransform* rect = n->GetComponent<RectTransform>();
    // Rectangles above a gap have no effect on those below it, since ParentRect looks only at the
    // direct parent.
    if (!rect) break;
    chain.push_back(rect);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

UiRect RectTransform::RectInParent() {
  SyncFromCanvas();
  const Mat4 local = LocalMatrix(GetNode());
  std::array<Vec2, 4> points = CornersOf(Rect());
  // Going through the matrix makes the bounds include the node's own rotation and scale.
  for (Vec2& p : points) p = Vec2(local * Vec4(p, 0.0f, 1.0f));
  return Bounds(points);
}

Vec3 RectTransform::WorldPosition() {
  SyncFromCanvas();
  return GetNode().Position();
}

std::array<Vec3, 4> RectTransform::WorldCorners() {
  SyncFromCanvas();
  const std::array<Vec2, 4> corners = CornersOf(Rect());
  std::array<Vec3, 4> world;
  for (std::size_t i = 0; i < corners.size(); ++i) world[i] = GetNode().TransformPoint(Vec3(corners[i], 0.0f));
  return world;
}

UiRect RectTransform::CanvasRect() {
  // WorldCorners has already synced the chain, so no further sync is needed here.
  const std::array<Vec3, 4> world = WorldCorners();
  Canvas* canvas = GetCanvas();
  const Node* space = canvas ? &canvas->RootCanvas().GetNode() : nullptr;
  std::array<Vec2, 4> points;
  for (std::size_t i = 0; i < world.size(); ++i) {
    // Without a canvas the result is in world x and y.
    points[i] = space ? Vec2(space->InverseTransformPoint(world[i])) : Vec2(world[i]);
  }
  return Bounds(points);
}

Vec3 RectTransform::WorldPositionOfAnchoredPosition(const Vec2& anchoredPosition, const Vec2& childAnchor) {
  SyncFromCanvas();
  // This is where the pivot of a direct child would be with both its anchors at childAnchor; no
  // such child has to exist.
  return GetNode().TransformPoint(Vec3(Rect().PointAt(childAnchor) + anchoredPosition, 0.0f));
}

Canvas* RectTransform::GetCanvas() const { return GetNode().GetComponentInParent<Canvas>(true); }

}  // namespace engine

// The UI rectangle of a node: where a control sits inside its parent's
// rectangle, and how big it is. Units are canvas units.
//
// The anchors (0..1 of the parent's rectangle) pick the part of the parent
// the control is attached to: equal anchors a point, different anchors a
// stretch. The pivot (0..1 of the control's own rectangle) is the point
// that stands at the anchored position and about which it turns and
// scales. The size is the anchored part of the parent plus `sizeDelta`.
//
// The node's local position is the pivot's place in the parent's rectangle
// (whose origin is the parent's pivot): its x and y equal the anchor
// reference point plus the anchored position. So moving the node (by code
// or a tween of its position) moves the control, and AnchoredPosition reads
// the result. When the anchor reference point moves (the parent changes
// size, say the screen was resized, or the anchors change) the node moves
// with it and the anchored position stays.
//
// In content, a node with a RectTransform is placed by its
// "anchoredPosition"; without it, the node's "position" stands.
#pragma once

#include <array>

#include "engine/assets/component_registry.h"
#include "engine/math/math.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;

// A Vec2 field that remembers whether content (or code) gave it a value.
struct AuthoredVec2 {
  Vec2 value{0.0f};
  bool authored = false;
};

class RectTransform : public Component {
 public:
  static void Describe(ComponentType<RectTransform>& type);

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // Size beyond the anchored part of the parent, canvas units.
  Vec2 sizeDelta{100.0f, 100.0f};

  void Awake() override { Sync(); }
  // A canvas lays out only the rectangles that show, so one coming into
  // view catches up with what changed while it was hidden.
  void OnEnable() override { Sync(); }

  // The pivot's offset from the anchor reference point.
  Vec2 AnchoredPosition();
  void SetAnchoredPosition(const Vec2& anchoredPosition);

  // Width and height in canvas units.
  Vec2 Size() const;
  // The rectangle in the node's own space: the pivot is at (0, 0).
  UiRect Rect() const;
  // The bounds of the rectangle in the parent's space (the parent's pivot at
  // (0, 0)), after this node's position, rotation and scale.
  UiRect RectInParent();
  // The bounds of the rectangle in the root canvas's space (canvas units,
  // the canvas's pivot at (0, 0)); in world x and y when there is no canvas.
  UiRect CanvasRect();
  // The pivot's world position.
  Vec3 WorldPosition();
  // World positions of the corners: bottom left, top left, top right, bottom right.
  std::array<Vec3, 4> WorldCorners();
  // Where a child of this rectangle anchored at `childAnchor` (its centre by
  // default) stands in the world when its anchored position is
  // `anchoredPosition`.
  Vec3 WorldPositionOfAnchoredPosition(const Vec2& anchoredPosition, const Vec2& childAnchor = Vec2(0.5f));

  // The nearest canvas on this node or above; null when there is none.
  Canvas* GetCanvas() const;

  // Brings the node's local x and y up to date with the anchor reference
  // point (see the top of this file). Canvas::Refresh calls it for every
  // rectangle that shows, each frame; the queries above call it themselves.
  void Sync();
  // Sync for a parent whose rectangle (in its own space) is already known:
  // a canvas laying out its rectangles parent first passes each one its
  // parent's, rather than each working its parent's out again.
  void SyncIn(const UiRect& parentRect);
  // The rectangle (as Rect) for a parent rectangle already known.
  UiRect RectIn(const UiRect& parentRect) const;
  // Brings the root canvas's placement (screen and camera) and every
  // rectangle from it down to this one up to date.
  void SyncFromCanvas();

 private:
  // The parent's rectangle in the parent's space; an empty one at the
  // origin when the parent has no RectTransform.
  UiRect ParentRect() const;

  AuthoredVec2 anchoredPosition_;
  bool laidOut_ = false;
  Vec2 usedReference_{0.0f};
};

}  // namespace engine

/*
 * Fits a root canvas to the screen or to its camera's view, then lays out the rectangles below it.
 * Refresh calls FitToScreen first, since that sets the root rectangle the others depend on, then
 * walks the list from RectsBelow once, parents first. Each result goes into laidOut_, where the
 * children find it by index. The list is cached until the world's structure version changes, while
 * anchors and sizes are read anew on each Refresh.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_input_system.h"

namespace engine {

void Canvas::Awake() {
  if (!GetNode().GetComponent<RectTransform>()) GetNode().AddComponent<RectTransform>();
  UiInput(GetWorld());
  Refresh();
}

void Canvas::LateUpdate() {
  // A nested canvas needs no pass of its own: the root's list covers everything below it.
  if (IsRootCanvas()) Refresh();
}

bool Canvas::IsRootCanvas() const {
  const Node* parent = GetNode().Parent();
  return !parent || !parent->GetComponentInParent<Canvas>(true);
}

Canvas& Canvas::RootCanvas() {
  Canvas* root = this;
  for (Node* n = GetNode().Parent(); n; n = n->Parent()) {
    // No break here: the walk goes on to the top, so the last canvas found is the topmost.
    if (Canvas* above = n->GetComponent<Canvas>()) root = above;
  }
  return *root;
}

float Canvas::ScaleFactor() const {
  const World& world = GetWorld();
  // At least one pixel, so that a screen of size 0 cannot give a scale of 0, by which FitToScreen
  // divides.
  const float width = static_cast<float>(std::max(world.ScreenWidth(), 1));
  const float height = static_cast<float>(std::max(world.ScreenHeight(), 1));
  switch (scaleMode) {
    case CanvasScaleMode::ConstantPixelSize: return 1.0f;
    // A screen 1500 pixels wide with a reference of 750 gives 2 pixels per unit. A reference of 0
    // or less falls back to 1.
    case CanvasScaleMode::MatchWidth: return referenceResolution.x > 0.0f ? width / referenceResolution.x : 1.0f;
    case CanvasScaleMode::MatchHeight: return referenceResolution.y > 0.0f ? height / referenceResolution.y : 1.0f;
  }
  return 1.0f;
}

Camera* Canvas::EventCamera() const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  return worldCamera.Get();
}

bool Canvas::IsOverlay() const {
  return renderMode == RenderMode::ScreenSpaceOverlay ||
         (renderMode == RenderMode::ScreenSpaceCamera && !worldCamera);
}

void Canvas::FitToScreen() {
  RectTransform* rect = GetNode().GetComponent<RectTransform>();
  if (!rect || !IsRootCanvas() || renderMode == RenderMode::WorldSpace) return;
  const World& world = GetWorld();
  const Vec2 screen(static_cast<float>(std::max(world.ScreenWidth(), 1)),
                    static_cast<float>(std::max(world.ScreenHeight(), 1)));
  const float pixelsPerUnit = ScaleFactor();
  // With both anchors on the same point the parent's size adds nothing, so sizeDelta alone is the
  // canvas size.
  rect->anchorMin = Vec2(0.0f);
  rect->anchorMax = Vec2(0.0f);
  rect->pivot = Vec2(0.5f);
  // At 2 pixels per unit, a screen of 1500 x 3000 pixels becomes 750 x 1500 units.
  rect->sizeDelta = screen / pixelsPerUnit;
  if (const Camera* camera = EventCamera()) {
    PlaceOnCameraPlane(*camera, pixelsPerUnit);
    return;
  }
  Node& node = GetNode();
  // The pivot is the centre, so placing the node mid-screen puts the lower left corner at (0, 0).
  node.SetPosition(Vec3(screen * 0.5f, 0.0f));
  node.SetRotation(IdentityQuat());
  node.SetLocalScale(Vec3(pixelsPerUnit));
}

// The canvas faces the camera at the plane distance and fills its view:
// its height in world units is the view's height at that distance.
void Canvas::PlaceOnCameraPlane(const Camera& camera, float pixelsPerUnit) {
  const Node& eye = camera.GetNode();
  // For a perspective camera, half the height is the distance times the tangent of half the angle:
  // 90 degrees at distance 100 gives 200.
  const float viewHeight = camera.orthographic
                               ? 2.0f * camera.orthographicSize
                               : 2.0f * planeDistance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  const float screenHeight = static_cast<float>(std::max(GetWorld().ScreenHeight(), 1));
  // World units per pixel times pixels per canvas unit. A view 200 high on 2000 pixels at 2 pixels
  // per unit gives 0.2, and the canvas's 1000 units then span 200 again.
  const float worldPerUnit = viewHeight * pixelsPerUnit / screenHeight;
  Node& node = GetNode();
  node.SetPosition(eye.Position() + eye.Forward() * planeDistance);
  node.SetRotation(eye.Rotation());
  node.SetLocalScale(Vec3(worldPerUnit));
}

const std::vector<Canvas::LaidOutRect>& Canvas::RectsBelow() {
  const std::uint64_t version = GetWorld().StructureVersion();
  // The list holds raw pointers, so this relies on the version changing whenever a rectangle or
  // node below is added, removed or moved to another parent.
  if (version == rectsVersion_) return rects_;
  rectsVersion_ = version;
  rects_.clear();
  std::unordered_map<const RectTransform*, int> listed;
  for (RectTransform* rect : GetNode().GetComponentsInChildren<RectTransform>(true)) {
    // Parents come first, so the parent's entry (if any) is already listed.
    const Node* parentNode = rect->GetNode().Parent();
    const RectTransform* parentRect = parentNode ? parentNode->GetComponent<RectTransform>() : nullptr;
    // The first entry's parent lies above the canvas and is not listed; its rectangle, if it has
    // one, is kept as `outside` instead.
    const auto found = parentRect ? listed.find(parentRect) : listed.end();
    const int parent = found == listed.end() ? -1 : found->second;
    listed.emplace(rect, static_cast<int>(rects_.size()));
    rects_.push_back({rect, parent, parent < 0 ? parentRect : nullptr, 0});
  }
  // Parent first and depth first: the nodes below an entry's come right
  // after it.
  for (std::size_t i = rects_.size(); i-- > 0;) {
    const Node& node = rects_[i].rect->GetNode();
    // Going backwards, the ends of later entries are known, so the search hops over whole
    // subtrees. For A holding B (which holds C) and D, listed A B C D, D ends at 4, C and B at 3,
    // and A steps from 1 to 3 to 4.
    std::size_t end = i + 1;
    while (end < rects_.size() && rects_[end].rect->GetNode().IsChildOf(&node)) end = rects_[end].end;
    rects_[i].end = static_cast<int>(end);
  }
  return rects_;
}

void Canvas::Refresh() {
  FitToScreen();
  // Parent first, each rectangle laid out in its parent's rectangle as just
  // worked out; the same sums as RectTransform::Sync, done once each.
  const std::vector<LaidOutRect>& rects = RectsBelow();
  // Entries of inactive nodes keep old values, which are not read because everything below those
  // nodes is skipped too.
  laidOut_.resize(rects.size());
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const LaidOutRect& entry = rects[i];
    if (!entry.rect->GetNode().ActiveInHierarchy()) {
      // One less than the end, because the loop's own increment follows.
      i = static_cast<std::size_t>(entry.end) - 1;
      continue;
    }
    UiRect parentRect;
    if (entry.parent >= 0) {
      parentRect = laidOut_[static_cast<std::size_t>(entry.parent)];
    } else if (entry.outside) {
      parentRect = entry.outside->Rect();
    }
    entry.rect->SyncIn(parentRect);
    laidOut_[i] = entry.rect->RectIn(parentRect);
  }
}

}  // namespace engine

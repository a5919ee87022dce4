/*
 * Finds the topmost control under a point and turns presses and releases into button clicks.
 * Canvases are walked from back to front and each node tree parents first, with later hits
 * replacing earlier ones, so the survivor is what was drawn last. The end-of-frame test feeds that
 * answer to a small press state: a press remembers a button, and a release over the same button
 * clicks it. Queries made by game code share the search but refresh the layout first, as they may
 * come before the frame's own layout.
 */
#include "engine/ui/ui_input_system.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_point.h"

namespace engine {
namespace {

bool IsControl(const Node& node) {
  // An Image that ignores the pointer does not settle the matter: a Button on the same node still
  // makes it a control.
  if (const Image* image = node.GetComponent<Image>(); image && image->IsActiveAndEnabled() && image->raycastTarget) {
    return true;
  }
  const Button* button = node.GetComponent<Button>();
  return button && button->IsActiveAndEnabled();
}

// The button of a control: on its node, else the nearest one above it,
// not looking past the canvas.
Button* ButtonOf(Node& control, const Node& canvasNode) {
  for (Node* n = &control; n; n = n->Parent()) {
    // A disabled button is passed over, but one that is merely not interactable is returned, so it
    // shields any button above it. The canvas's own node is examined before the loop stops.
    if (Button* button = n->GetComponent<Button>(); button && button->IsActiveAndEnabled()) return button;
    if (n == &canvasNode) break;
  }
  return nullptr;
}

// Depth first over the active nodes below `node`; the last control hit wins.
void HitBelow(Node& node, const Vec2& screenPoint, Camera* camera, Node*& topmost) {
  if (!node.ActiveInHierarchy()) return;
  if (IsControl(node)) {
    RectTransform* rect = node.GetComponent<RectTransform>();
    if (rect && RectangleContainsScreenPoint(*rect, screenPoint, camera)) topmost = &node;
  }
  // Children are searched even when the parent was missed, because they may stick out of its
  // rectangle.
  for (int i = 0; i < node.ChildCount(); ++i) HitBelow(*node.Child(i), screenPoint, camera, topmost);
}

}  // namespace

UiHit UiInputSystem::HitAt(const Vec2& screenPoint) const { return HitAt(screenPoint, true); }

const std::vector<Canvas*>& UiInputSystem::CanvasesInDrawOrder() const {
  const std::uint64_t version = world_->StructureVersion();
  // The pointers are kept until the version changes, so whatever adds, removes or switches a
  // canvas has to change StructureVersion.
  if (version != canvasesVersion_) {
    canvasesVersion_ = version;
    canvases_.clear();
    for (Node* root : world_->RootNodes()) {
      for (Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) canvases_.push_back(canvas);
      }
    }
  }
  // Sort orders may change at any time; hierarchy order breaks ties.
  drawOrder_ = canvases_;
  std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const Canvas* a, const Canvas* b) {
    // Overlays go last whatever their sort order: a camera canvas with order 5 still lies under an
    // overlay with order 0.
    if (a->IsOverlay() != b->IsOverlay()) return b->IsOverlay();
    return a->sortOrder < b->sortOrder;
  });
  return drawOrder_;
}

UiHit UiInputSystem::HitAt(const Vec2& screenPoint, bool refreshLayout) const {
  UiHit hit;
  for (Canvas* canvas : CanvasesInDrawOrder()) {
    // Without a camera there is no ray into a world canvas, and a null camera would make it be
    // tested as an overlay.
    if (canvas->renderMode == RenderMode::WorldSpace && !canvas->worldCamera) continue;
    if (refreshLayout) canvas->Refresh();
    Node* topmost = nullptr;
    HitBelow(canvas->GetNode(), screenPoint, canvas->EventCamera(), topmost);
    if (topmost) hit = {topmost, ButtonOf(*topmost, canvas->GetNode())};
  }
  return hit;
}

void UiInputSystem::HitTestPointer(InputState& input) {
  // A pointer that neither moved nor acts over a scene of the same
  // structure keeps the last answer.
  const bool acting = input.pointerPressed || input.pointerReleased || pressed_.Get();
  const std::uint64_t version = world_->StructureVersion();
  if (!acting && tested_ && version == testedVersion_ && input.pointerPosition == testedPointer_) return;
  tested_ = true;
  testedVersion_ = version;
  testedPointer_ = input.pointerPosition;
  // The canvases laid themselves out in this frame's late update, and the
  // frame was drawn so: the pointer meets what the player sees.
  const UiHit hit = HitAt(input.pointerPosition, false);
  input.pointerOverControl = hit.control != nullptr;
  if (input.pointerPressed) {
    // Lifts a button still held from an earlier press whose release was never handled.
    if (Button* previous = pressed_.Get()) previous->SetPressed(false);
    // Press and release can arrive in the same frame: the button is stored here and clicked
    // further down in the same call.
    pressed_ = hit.button && hit.button->IsInteractable() ? hit.button : nullptr;
  }
  Button* pressed = pressed_.Get();
  if (!pressed) return;
  // Sliding off the button lifts it without forgetting it, so sliding back presses it again.
  pressed->SetPressed(input.pointerHeld && hit.button == pressed);
  if (!input.pointerReleased) return;
  // Cleared before the click, so code run by the click finds no press in progress.
  pressed_ = nullptr;
  pressed->SetPressed(false);
  // Only a click that Click accepts starts the double-tap window.
  if (hit.button == pressed && pressed->Click()) lastClickTime_ = world_->GetTime().unscaledTime;
}

bool UiInputSystem::PressFollowsClick() const {
  // After a click at 10.0, a press at 10.3 follows it and one at 10.5 does not. The negative start
  // value means no click yet, and unscaled time keeps the window the same when the game is slowed
  // or paused.
  return lastClickTime_ >= 0.0 && world_->GetTime().unscaledTime - lastClickTime_ < kRepeatTapSeconds;
}

UiInputSystem& UiInput(World& world) {
  if (UiInputSystem* system = world.GetSystem<UiInputSystem>()) return *system;
  return world.AddSystem(std::make_unique<UiInputSystem>(world));
}

bool IsPointerOverControl(World& world, const Vec2& screenPoint) {
  return UiInput(world).HitAt(screenPoint).control != nullptr;
}

bool IsPointerOverButton(World& world, const Vec2& screenPoint) {
  const Button* button = UiInput(world).HitAt(screenPoint).button;
  // Only the topmost control counts: a button covered by another control gives false.
  return button && button->IsInteractable();
}

bool PressFollowsClick(World& world) { return UiInput(world).PressFollowsClick(); }

bool ClickButtonAt(World& world, std::string_view nodePath) {
  Node* node = world.FindNode(nodePath);
  if (!node) {
    Log::Warning("ui: cannot click \"" + std::string(nodePath) + "\": no such node");
    return false;
  }
  Button* button = node->GetComponent<Button>();
  if (!button) {
    Log::Warning("ui: cannot click \"" + std::string(nodePath) + "\": the node has no Button");
    return false;
  }
  // Goes straight to the button without a hit test, so a control covering it does not block the
  // click.
  return button->Click();
}

}  // namespace engine


// Pointer input for the user interface: which control is under the
// pointer, and button clicks.
//
// At the end of a frame (HitTestPointer) the system finds the topmost
// control under the pointer and stores in InputState::pointerOverControl
// whether there is one, for the next frame's code to read. It looks again
// only when the pointer moved, went down or up, holds a button down, or the
// scene's structure changed (World::StructureVersion); a control that only
// slides under a still pointer is seen when the pointer next moves or acts.
// A control is an active, enabled Image with raycastTarget, or an active,
// enabled Button, whose rectangle holds the pointer. Canvases are searched in draw order:
// camera and world canvases by sort order, then overlays by sort order
// (equal ones in hierarchy order); inside a canvas, parents before
// children, children in order. The last one drawn is the topmost.
//
// A press whose topmost control is (or lies inside) an interactable button
// holds that button down; a release over the same button clicks it, once,
// at the release. Released anywhere else, nothing is clicked.
//
// A press that comes soon after a click by the pointer (kRepeatTapSeconds
// of real time) is the second tap of a quick double tap on that button,
// which may already have gone with its panel: PressFollowsClick tells the
// game to leave such a press to the interface.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/core/world.h"
#include "engine/math/math.h"

namespace engine {

class Canvas;

struct UiHit {
  // The topmost control under the point; null when none.
  Node* control = nullptr;
  // The button of that control: on its node or the nearest above it inside
  // the same canvas; null when none.
  Button* button = nullptr;
};

class UiInputSystem final : public WorldSystem {
 public:
  // Real seconds after a pointer click during which a new press counts as
  // part of the tap on that button.
  static constexpr double kRepeatTapSeconds = 0.5;

  explicit UiInputSystem(World& world) : world_(&world) {}

  void HitTestPointer(InputState& input) override;

  // The topmost control at a screen point, as things stand now.
  UiHit HitAt(const Vec2& screenPoint) const;
  // The button held down by the current press; null when none.
  Button* PressedButton() const { return pressed_.Get(); }
  // Whether a press now would come within kRepeatTapSeconds of the last
  // click made by the pointer (scripted clicks do not count).
  bool PressFollowsClick() const;

 private:
  UiHit HitAt(const Vec2& screenPoint, bool refreshLayout) const;
  // The root canvases on active nodes, in draw order.
  const std::vector<Canvas*>& CanvasesInDrawOrder() const;

  World* world_;
  Ref<Button> pressed_;
  // Unscaled seconds of the last pointer click; none yet.
  double lastClickTime_ = -1.0;
  // The root canvases, found again when the scene's structure changed.
  mutable std::vector<Canvas*> canvases_;
  mutable std::uint64_t canvasesVersion_ = ~std::uint64_t{0};
  mutable std::vector<Canvas*> drawOrder_;
  // What the last end-of-frame hit test was made for.
  bool tested_ = false;
  std::uint64_t testedVersion_ = 0;
  Vec2 testedPointer_{0.0f};
};

// The world's UI input system, added on first use (every canvas adds it).
UiInputSystem& UiInput(World& world);

// Whether a control lies under a screen point now. Unlike
// InputState::pointerOverControl this does not wait for the end of the frame.
bool IsPointerOverControl(World& world, const Vec2& screenPoint);
// Whether an interactable button lies under a screen point now.
bool IsPointerOverButton(World& world, const Vec2& screenPoint);
// UiInputSystem::PressFollowsClick of the world's system.
bool PressFollowsClick(World& world);

// Clicks the button on the node at `nodePath` from the scene root
// ("UI/Win/Btn"), as a press and release on it would. False, with nothing
// clicked, when the node is inactive or the button not interactable; false
// and a warning naming the path when there is no such node or no button.
bool ClickButtonAt(World& world, std::string_view nodePath);

}  // namespace engine

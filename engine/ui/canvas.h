// A canvas: the root of a user interface, and how it meets the screen.
//
// A root canvas (one with no canvas above it) drives its own node and
// RectTransform every frame (and when asked, through Refresh):
//   ScreenSpaceOverlay  the world of the interface is the screen itself:
//                       one world unit is one screen pixel, (0, 0) the bottom
//                       left corner, drawn over everything else.
//   ScreenSpaceCamera   a plane `planeDistance` world units in front of
//                       `worldCamera`, facing it and filling its view; with
//                       no camera it behaves as an overlay.
//   WorldSpace          a rectangle placed in the scene like any node; the
//                       canvas leaves its node and rectangle as authored.
//                       `worldCamera` is the camera its pointer hits are
//                       seen through (none: it takes no pointer input).
//
// The screen-space canvases are laid out in canvas units: the reference
// resolution, scaled to the screen by `scaleMode`. The game is a portrait
// phone game, so the default matches the width: 750 units always span the
// screen's width, and a taller screen gets more units of height (a wider
// one fewer; panels that must fit the height scale themselves down).
//
// A root screen-space canvas sets its node's world position and rotation
// and its local scale, so its parent (if any) should be unscaled.
//
// A canvas below another canvas is part of that canvas: it does not drive
// its node, and its controls draw and take hits in hierarchy order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

enum class CanvasScaleMode {
  ConstantPixelSize,  // one canvas unit is one pixel
  MatchWidth,         // the reference width spans the screen's width
  MatchHeight,        // the reference height spans the screen's height
};

class Canvas : public Component {
 public:
  static void Describe(ComponentType<Canvas>& type);

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  // World units from the camera to the canvas plane (ScreenSpaceCamera).
  float planeDistance = 100.0f;
  // Canvas units of the screen the layout was made for (portrait phone).
  Vec2 referenceResolution{750.0f, 1334.0f};
  CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidth;
  // Canvases draw in increasing sort order; higher ones take pointer hits first.
  int sortOrder = 0;

  // Makes sure the node has a RectTransform and the world a UiInputSystem,
  // then fits the canvas to the screen.
  void Awake() override;
  void LateUpdate() override;

  // Fits a root canvas to the screen and lays out every RectTransform below
  // it that is active in the hierarchy, so positions, corners and hit tests
  // agree with the screen and camera as they are now. An inactive one is
  // laid out as it becomes active (and by its own queries), not every frame
  // while nothing shows it.
  void Refresh();
  // Only the first half of Refresh: the root canvas's own node and
  // rectangle follow the screen (and camera). Other canvases do nothing.
  void FitToScreen();

  // True when no canvas is above this one.
  bool IsRootCanvas() const;
  // The topmost canvas on this node or above (this one when it is a root).
  Canvas& RootCanvas();
  // Screen pixels per canvas unit, from the screen size and scale mode.
  float ScaleFactor() const;
  // The camera that pointer hits on this canvas are seen through: null for
  // an overlay (and a camera canvas without a camera).
  Camera* EventCamera() const;
  // Whether the canvas is drawn as a screen overlay.
  bool IsOverlay() const;

 private:
  // A rectangle below the canvas and where its parent's rectangle stands
  // in the list (-1: its parent has none).
  struct LaidOutRect {
    RectTransform* rect;
    int parent;
    // With no parent in the list: the rectangle on the parent node, if any.
    const RectTransform* outside;
    // The entry after the last of those below this one's node, which follow
    // it in the list: skipped together while the node is inactive.
    int end;
  };

  void PlaceOnCameraPlane(const Camera& camera, float pixelsPerUnit);
  // The rectangles at and below the canvas's node, parent before children;
  // found again only after the scene's structure changed.
  const std::vector<LaidOutRect>& RectsBelow();

  std::vector<LaidOutRect> rects_;
  std::uint64_t rectsVersion_ = ~std::uint64_t{0};
  std::vector<UiRect> laidOut_;  // kept to reuse its storage
};

}  // namespace engine

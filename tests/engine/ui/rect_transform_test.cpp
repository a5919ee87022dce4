/*
 * Checks how anchors, pivot, anchored position and size turn into a rectangle, and how that
 * rectangle follows its node, its parent and the screen. Controls are placed under a 400 x 200
 * panel or straight on the canvas, then read back in parent, canvas and world coordinates.
 * Anchored and local position describe the same place, so writing one must show in the other. The
 * later tests change anchors, screen size or visibility after the layout and expect the controls
 * to catch up, in some cases before a frame has run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/tween_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

struct Layout {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  UiRect inParent;  // expected, in a 400 x 200 parent centred on its pivot
};

// The size is the anchor span plus sizeDelta, and the pivot stands at its anchor point plus
// anchoredPosition. For the centred point that is (10, 20), less half of (100, 50), giving (-40,
// -5). For the top-right corner it is (200, 100) - (10, 10) = (190, 90), less the whole 40 x 40,
// giving (150, 50). The bottom bar spans the width, so it is 400 + 0 wide and 0 + 50 high.
const std::vector<Layout> kLayouts = {
    {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {{-40, -5}, {100, 50}}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {20, 30}, {{-195, -95}, {20, 30}}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {40, 40}, {{150, 50}, {40, 40}}},
    {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {{-190, -90}, {380, 180}}},
    {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 50}, {{-200, -90}, {400, 50}}},
    {"stretched, pivot top left", {0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}, {{-200, -100}, {400, 200}}},
};

// The screen is half the reference size, so one canvas unit is half a pixel.
class RectLayoutTest : public UiTest {
 protected:
  // The panel's centre is 100 units above the canvas centre, an offset that returns in the
  // expected canvas rectangles.
  RectLayoutTest() : UiTest(375, 667) { parent = AddRect("Panel", {0, 100}, {400, 200}); }

  RectTransform* parent;
};

TEST_F(RectLayoutTest, AnchorsAndPivotPlaceTheRectangleInParentCanvasAndWorld) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.what);
    Node* node = world.CreateNode(layout.what, &parent->GetNode());
    auto* rect = node->AddComponent<RectTransform>();
    rect->anchorMin = layout.anchorMin;
    rect->anchorMax = layout.anchorMax;
    rect->pivot = layout.pivot;
    rect->sizeDelta = layout.sizeDelta;
    rect->SetAnchoredPosition(layout.anchoredPosition);

    const UiRect inParent = rect->RectInParent();
    ExpectNear(inParent.min, layout.inParent.min);
    ExpectNear(inParent.size, layout.inParent.size);
    const UiRect inCanvas = rect->CanvasRect();
    ExpectNear(inCanvas.min, layout.inParent.min + Vec2(0, 100));
    ExpectNear(inCanvas.size, layout.inParent.size);
    // Overlay world space is the screen: its centre plus half a pixel a unit.
    const Vec3 screenCentre(187.5f, 333.5f, 0.0f);
    // For the centred point, the canvas corner (-40, 95) becomes (187.5 - 20, 333.5 + 47.5) =
    // (167.5, 381) on the screen.
    ExpectNear(rect->WorldCorners()[0], screenCentre + 0.5f * Vec3(inCanvas.min, 0.0f));
    ExpectNear(rect->WorldCorners()[2], screenCentre + 0.5f * Vec3(inCanvas.Max(), 0.0f));
    ExpectNear(rect->AnchoredPosition(), layout.anchoredPosition);
  }
}

TEST_F(RectLayoutTest, AnchoredPositionAndLocalPositionFollowEachOther) {
  RectTransform* corner = AddRect("Corner", {0, 0}, {20, 20}, &parent->GetNode());
  corner->anchorMin = corner->anchorMax = Vec2(0, 1);  // top left of the parent
  corner->SetAnchoredPosition({30, -40});
  // The top left anchor lies at (-200, 100) from the panel's centre, and the anchored position is
  // added to it.
  ExpectNear(Vec2(corner->GetNode().LocalPosition()), Vec2(-200 + 30, 100 - 40));

  corner->GetNode().SetLocalPosition({-150, 50, 0});
  // The same sum backwards: (-150 + 200, 50 - 100) = (50, -50).
  ExpectNear(corner->AnchoredPosition(), Vec2(50, -50));
}

TEST_F(RectLayoutTest, TweeningTheNodePositionMovesTheControl) {
  RectTransform* icon = AddRect("Icon", {0, 0}, {40, 40}, &parent->GetNode());
  Tweens(world).LocalMove(icon->GetNode(), {46, -20, 0}, 0.25f);
  // Twice the 15 frames of the move, so it has surely ended.
  Tick(30);
  ExpectNear(icon->AnchoredPosition(), Vec2(46, -20));
  // The icon is anchored at the panel's centre, so its local and anchored positions agree; on the
  // canvas the panel adds 100 to y, -20 + 100 = 80.
  ExpectNear(icon->CanvasRect().Center(), Vec2(46, 80));
}

TEST_F(RectLayoutTest, ChangingTheAnchorsKeepsTheAnchoredPosition) {
  RectTransform* rect = AddRect("Badge", {12, 8}, {20, 20}, &parent->GetNode());
  // The anchors are plain fields, so nothing is notified here. The next read must still see the
  // new corner at (200, -100) and move the node to (212, -92).
  rect->anchorMin = rect->anchorMax = Vec2(1, 0);
  ExpectNear(rect->AnchoredPosition(), Vec2(12, 8));
  ExpectNear(Vec2(rect->GetNode().LocalPosition()), Vec2(212, -92));
}

TEST_F(RectLayoutTest, AResizedScreenKeepsCornerControlsAtTheirCorners) {
  RectTransform* corner = AddRect("TopLeft", {0, 0}, {60, 60});
  corner->anchorMin = corner->anchorMax = corner->pivot = Vec2(0, 1);
  corner->SetAnchoredPosition({10, -10});
  Node& node = corner->GetNode();
  // The canvas measures 750 x 1334 units here, so its top left corner is at (-375, 667) from the
  // centre.
  ExpectNear(Vec2(node.LocalPosition()), Vec2(-375 + 10, 667 - 10));

  world.SetScreenSize(375, 812);  // taller: 750 x 1624 canvas units
  Tick();
  ExpectNear(Vec2(node.LocalPosition()), Vec2(-375 + 10, 812 - 10));
  ExpectNear(corner->AnchoredPosition(), Vec2(10, -10));
  // 10 units are 5 pixels at half scale, measured from the left edge and from the top at 812.
  ExpectNear(corner->WorldCorners()[1], Vec3(5, 812 - 5, 0));  // top left, in pixels
}

// The canvas lays out what shows; a hidden panel's controls catch up with a
// resized screen as the panel shows, before any frame has laid them out.
TEST_F(RectLayoutTest, AHiddenPanelCatchesUpWithAResizedScreenAsItShows) {
  RectTransform* panel = AddRect("Hidden", {0, 0}, {0, 0});
  panel->anchorMin = Vec2(0, 0);
  // Stretched over the whole canvas with no size of its own, the panel changes size with the
  // screen, and the control inside depends on that.
  panel->anchorMax = Vec2(1, 1);
  RectTransform* corner = AddRect("TopLeft", {0, 0}, {60, 60}, &panel->GetNode());
  corner->anchorMin = corner->anchorMax = corner->pivot = Vec2(0, 1);
  corner->SetAnchoredPosition({10, -10});
  Node& node = corner->GetNode();
  panel->GetNode().SetActive(false);
  Tick();

  world.SetScreenSize(375, 812);  // taller: 750 x 1624 canvas units
  // Frames pass with the new size while the panel is hidden, so its controls keep their old
  // places.
  Tick(2);
  panel->GetNode().SetActive(true);
  // No tick lies between showing the panel and this check, so SetActive itself has to bring the
  // layout up to date, parent before child.
  ExpectNear(Vec2(node.LocalPosition()), Vec2(-375 + 10, 812 - 10));
  ExpectNear(Vec2(panel->GetNode().LocalPosition()), Vec2(0, 0));
  // An ordinary frame afterwards must find nothing left to move.
  Tick();
  ExpectNear(Vec2(node.LocalPosition()), Vec2(-375 + 10, 812 - 10));
  ExpectNear(corner->AnchoredPosition(), Vec2(10, -10));
}

TEST_F(RectLayoutTest, WorldPositionOfAnAnchoredPositionIsWhereSuchAChildStands) {
  RectTransform* child = AddRect("Temp", {0, 0}, {10, 10}, &parent->GetNode());
  // The panel's own scale has to enter the result. Scaled by 2 and shown at half a pixel a unit,
  // (-120, 35) ends up that many pixels from the panel's centre at (187.5, 383.5), which is (67.5,
  // 418.5).
  parent->GetNode().SetLocalScale({2, 2, 1});
  for (const Vec2 anchored : {Vec2(0, 0), Vec2(-120, 35), Vec2(300, -80)}) {
    child->SetAnchoredPosition(anchored);
    ExpectNear(parent->WorldPositionOfAnchoredPosition(anchored), child->WorldPosition());
  }
  child->anchorMin = child->anchorMax = Vec2(0, 0);
  child->SetAnchoredPosition({15, 5});
  // The second argument names the anchor; the calls above leave it out and match a child anchored
  // at the centre. From the bottom left, the point is (-200 + 15, -100 + 5) = (-185, -95) in the
  // panel.
  ExpectNear(parent->WorldPositionOfAnchoredPosition({15, 5}, Vec2(0, 0)), child->GetNode().Position());
}

}  // namespace
}  // namespace engine

/*
 * Feeds pointer input by hand and checks which control it reaches and which buttons click. The hit
 * tests ask directly for the topmost control at a point, while the button tests go through whole
 * frames: an input call only queues up the pointer's state, and the following Tick makes the
 * interface act on it. Clicks are counted in fixture members that the buttons' callbacks raise.
 * Points are given in canvas units from the centre and turned into screen pixels by the fixture.
 */
#include "engine/ui/ui_input_system.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class HitTestTest : public UiTest {
 protected:
  // Gives null when no control lies under the point. No Tick is needed, as the question is put to
  // the world as it stands.
  Node* TopmostAt(Vec2 canvasPoint) { return UiInput(world).HitAt(ScreenPointOf(canvasPoint)).control; }
};

TEST_F(HitTestTest, TheLastDrawnControlUnderThePointerIsTopmost) {
  // Back reaches 150 units from the centre each way, Front covers x from 0 to 100, and Badge
  // covers x from -125 to -75. So (0, 120) meets Back alone and (0, 200) meets nothing.
  Image* back = AddImage("Back", {0, 0}, {300, 300});
  Image* front = AddImage("Front", {50, 0}, {100, 100});
  Image* child = AddImage("Badge", {-100, 0}, {50, 50}, &back->GetNode());
  EXPECT_EQ(TopmostAt({50, 0}), &front->GetNode());        // a later sibling over an earlier one
  EXPECT_EQ(TopmostAt({-100, 0}), &child->GetNode());      // a child over its parent
  EXPECT_EQ(TopmostAt({0, 120}), &back->GetNode());
  EXPECT_EQ(TopmostAt({0, 200}), nullptr);

  // Three different ways for an image to drop out of the hit test follow: its raycastTarget flag,
  // an inactive node and a disabled component. Each time the next control below must take over, or
  // none.
  front->raycastTarget = false;
  EXPECT_EQ(TopmostAt({50, 0}), &back->GetNode());
  child->GetNode().SetActive(false);
  EXPECT_EQ(TopmostAt({-100, 0}), &back->GetNode());
  back->SetEnabled(false);
  EXPECT_EQ(TopmostAt({0, 120}), nullptr);
}

TEST_F(HitTestTest, AHigherSortOrderCanvasIsOnTopWhateverTheHierarchy) {
  Image* low = AddImage("Low", {0, 0}, {100, 100});
  Node* popupNode = world.CreateNode("Popup");
  auto* popup = popupNode->AddComponent<Canvas>();
  Image* high = AddImage("High", {0, 0}, {100, 100}, popupNode);
  popup->sortOrder = 5;
  EXPECT_EQ(TopmostAt({0, 0}), &high->GetNode());
  // The popup was created last, so only this case shows that sort order outranks creation order.
  popup->sortOrder = -5;
  EXPECT_EQ(TopmostAt({0, 0}), &low->GetNode());
}

TEST_F(HitTestTest, PointerOverControlIsSetAtTheEndOfTheFrame) {
  AddImage("Panel", {0, 0}, {200, 200});
  input.Move(ScreenPointOf({10, 10}));
  // The pointer has already moved, but the flag keeps its old value until a frame has run.
  EXPECT_FALSE(world.Input().pointerOverControl);
  Tick();
  EXPECT_TRUE(world.Input().pointerOverControl);
  input.Move(ScreenPointOf({300, 300}));
  Tick();
  EXPECT_FALSE(world.Input().pointerOverControl);
  // This asks about the given point, not about the pointer, which is still off the panel.
  EXPECT_TRUE(IsPointerOverControl(world, ScreenPointOf({0, 0})));
}

TEST_F(HitTestTest, TextLabelsDoNotBlockThePointer) {
  Image* image = AddImage("Back", {0, 0}, {200, 200});
  AddRect("Caption", {0, 0}, {200, 200})->GetNode().AddComponent<Text>()->text = "NEXT";
  EXPECT_EQ(TopmostAt({0, 0}), &image->GetNode());
}

class ButtonInputTest : public UiTest {
 protected:
  void Press(Vec2 canvasPoint) {
    input.Press(ScreenPointOf(canvasPoint));
    Tick();
  }
  void Release(Vec2 canvasPoint) {
    // The move comes before the release, so that the release happens at the new point and not
    // where the press was.
    input.Move(ScreenPointOf(canvasPoint));
    input.Release();
    Tick();
  }

  int clicksA = 0;
  int clicksB = 0;
};

TEST_F(ButtonInputTest, PressAndReleaseOnAButtonClicksItOnceAtTheRelease) {
  Button* button = AddButton("A", {0, 0}, {200, 80}, clicksA);
  Press({10, 0});
  EXPECT_EQ(clicksA, 0);
  EXPECT_TRUE(button->IsPressed());
  Tick(3);
  EXPECT_EQ(clicksA, 0);
  // The release is at a different point from the press but still on the button, which is enough
  // for a click.
  Release({-20, 5});
  EXPECT_EQ(clicksA, 1);
  EXPECT_FALSE(button->IsPressed());
  Tick(3);
  EXPECT_EQ(clicksA, 1);
}

TEST_F(ButtonInputTest, APressAndReleaseWithinOneFrameClicks) {
  AddButton("A", {0, 0}, {200, 80}, clicksA);
  input.Press(ScreenPointOf({0, 0}));
  input.Release();
  Tick();
  EXPECT_EQ(clicksA, 1);
}

TEST_F(ButtonInputTest, ReleasingOverAnotherButtonOrNothingClicksNone) {
  // A covers x from -200 to -100 and B from 100 to 200, so each release below lands off the button
  // that was pressed.
  AddButton("A", {-150, 0}, {100, 80}, clicksA);
  AddButton("B", {150, 0}, {100, 80}, clicksB);
  Press({-150, 0});
  Release({150, 0});
  Press({150, 0});
  Release({0, 300});
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 0);
}

// The second tap of a quick double tap on a button belongs to the
// interface: the game asks PressFollowsClick before it reads a press.
TEST_F(ButtonInputTest, APressSoonAfterAPointerClickFollowsThatClick) {
  AddButton("A", {0, 0}, {200, 80}, clicksA);
  EXPECT_FALSE(PressFollowsClick(world));
  Press({0, 0});
  Release({0, 0});
  ASSERT_EQ(clicksA, 1);
  // The click fell in Release's own frame, so these ticks count from it. Together the two checks
  // put the end of the waiting time after 0.4 s and no later than 0.5 s.
  Tick(24);  // 0.4 s at 60 frames a second
  EXPECT_TRUE(PressFollowsClick(world));
  Tick(6);   // 0.5 s after the click
  EXPECT_FALSE(PressFollowsClick(world));
  // A scripted click is no tap of the pointer.
  ASSERT_TRUE(ClickButtonAt(world, "UI/A"));
  EXPECT_FALSE(PressFollowsClick(world));
}

TEST_F(ButtonInputTest, ThePressedLookLastsWhileThePointerStaysOver) {
  Button* button = AddButton("A", {0, 0}, {200, 80}, clicksA);
  Press({0, 0});
  EXPECT_EQ(button->CurrentTint(), button->pressedColor);
  // The button is only 40 units high above its centre, so this drags the held pointer off it
  // without a release.
  input.Move(ScreenPointOf({0, 200}));
  Tick();
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(button->CurrentTint(), button->normalColor);
  input.Move(ScreenPointOf({0, 0}));
  Tick();
  EXPECT_TRUE(button->IsPressed());
}

TEST_F(ButtonInputTest, AButtonThatCannotBeUsedNeverClicksButStillBlocks) {
  Button* button = AddButton("A", {0, 0}, {200, 80}, clicksA);
  button->interactable = false;
  Press({0, 0});
  EXPECT_TRUE(world.Input().pointerOverControl);
  Release({0, 0});
  EXPECT_EQ(button->CurrentTint(), button->disabledColor);

  button->interactable = true;
  // Now the Button component itself is off while its image stays on, and a direct Click must be
  // refused as well.
  button->SetEnabled(false);
  Press({0, 0});
  Release({0, 0});
  EXPECT_FALSE(button->Click());
  EXPECT_EQ(clicksA, 0);
}

TEST_F(ButtonInputTest, APressOnAnImageInsideAButtonPressesTheButton) {
  Button* button = AddButton("Btn", {0, 0}, {200, 80}, clicksA);
  AddImage("Icon", {60, 0}, {40, 40}, &button->GetNode());
  // The icon covers x from 40 to 80 and has no Button, so the press has to be passed up to its
  // parent.
  Press({60, 0});
  Release({60, 0});
  EXPECT_EQ(clicksA, 1);
}

TEST_F(ButtonInputTest, ClickButtonAtClicksAnActiveInteractableButtonByPath) {
  Node& panel = AddRect("Win", {0, 0}, {400, 400})->GetNode();
  Button* button = AddButton("Btn", {0, 0}, {200, 80}, clicksA, &panel);
  EXPECT_TRUE(ClickButtonAt(world, "UI/Win/Btn"));
  EXPECT_EQ(clicksA, 1);

  button->interactable = false;
  EXPECT_FALSE(ClickButtonAt(world, "UI/Win/Btn"));
  button->interactable = true;
  // The button's own node is still active here; switching off its parent must be enough to refuse
  // the click.
  panel.SetActive(false);
  EXPECT_FALSE(ClickButtonAt(world, "UI/Win/Btn"));
  EXPECT_EQ(clicksA, 1);

  LogCapture log;
  EXPECT_FALSE(ClickButtonAt(world, "UI/Win/Missing"));
  EXPECT_FALSE(ClickButtonAt(world, "UI/Win"));
  EXPECT_TRUE(log.Contains("\"UI/Win/Missing\": no such node"));
  EXPECT_TRUE(log.Contains("\"UI/Win\": the node has no Button"));
}

TEST_F(ButtonInputTest, ComponentsAddedAndRemovedAtRunTimeTakePartLikeAnyOther) {
  Node* node = world.CreateNode("Late", canvasNode);
  Tick();
  auto* image = node->AddComponent<Image>();  // brings its own 100 x 100 RectTransform
  ASSERT_NE(node->GetComponent<RectTransform>(), nullptr);
  auto* button = node->AddComponent<Button>();
  button->onClick.Add([this] { ++clicksA; });
  EXPECT_EQ(button->targetGraphic.Get(), image);
  Press({40, 40});
  Release({40, 40});
  EXPECT_EQ(clicksA, 1);

  world.Destroy(button);
  Tick();
  Press({40, 40});
  Release({40, 40});
  EXPECT_EQ(clicksA, 1);
  EXPECT_TRUE(world.Input().pointerOverControl);  // the image still blocks

  world.Destroy(image);
  // The pointer has not moved since the last release, so the flag can clear only because the image
  // is gone.
  Tick(2);
  EXPECT_FALSE(world.Input().pointerOverControl);
}

}  // namespace
}  // namespace engine

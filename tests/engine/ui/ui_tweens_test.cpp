/*
 * Starts tweens on an image's fill, color and anchored position and runs frames of 1/60 s to see
 * where the values end up. Tweens advance only while the world ticks, so a test picks its frame
 * count to stop either midway or past the end. Tweens can be ended early by the image or by its
 * node, and the values then have to stay put.
 */
#include "engine/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/tween/tween_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class UiTweenTest : public UiTest {
 protected:
  UiTweenTest() { image = AddImage("Bar", {0, 0}, {300, 40}); }

  Image* image = nullptr;
};

TEST_F(UiTweenTest, ImageTweensReachTheirTargets) {
  image->fillAmount = 0.0f;
  DOFillAmount(*image, 0.8f, 0.5f);
  DOColor(*image, Vec4(1, 0, 0, 1), 0.5f);
  // 40 frames are about 0.67 s, past the end of both 0.5 s tweens.
  Tick(40);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.8f);
  EXPECT_EQ(image->color, Vec4(1, 0, 0, 1));
}

TEST_F(UiTweenTest, FadeChangesOnlyTheAlpha) {
  image->color = Vec4(0.2f, 0.4f, 0.6f, 1.0f);
  DOFade(*image, 0.0f, 0.3f).SetEase(Ease::Linear);
  Tick(9);  // 0.15 s: half way
  // One frame changes the alpha by 1/18, about 0.056, so the tolerance allows for being a single
  // frame early or late.
  EXPECT_NEAR(image->color.a, 0.5f, 0.06f);
  image->color.r = 0.9f;  // someone else's change to the rest of the color stays
  Tick(20);
  EXPECT_EQ(image->color, Vec4(0.9f, 0.4f, 0.6f, 0.0f));
}

TEST_F(UiTweenTest, KillingTheImagesTweensStopsThemWhereTheyStand) {
  image->fillAmount = 0.0f;
  DOFillAmount(*image, 1.0f, 1.0f);
  DOFade(*image, 0.0f, 1.0f);
  Tick(15);
  EXPECT_EQ(Tweens(world).KillTweensOf(image), 2);
  const float fill = image->fillAmount;
  const float alpha = image->color.a;
  Tick(60);
  EXPECT_GT(fill, 0.0f);
  EXPECT_LT(fill, 1.0f);
  EXPECT_EQ(image->fillAmount, fill);
  EXPECT_EQ(image->color.a, alpha);
}

TEST_F(UiTweenTest, AnAnchorTweenMovesTheControlAndStopsWithItsNode) {
  auto* rect = image->GetNode().GetComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = Vec2(0, 0);
  DOAnchorPos(*rect, {100, 200}, 0.5f);
  Tick(40);
  ExpectNear(rect->AnchoredPosition(), Vec2(100, 200));

  DOAnchorPos(*rect, {0, 0}, 1.0f);
  Tick(10);
  // The tween was started on the RectTransform, yet killing by its node must find it.
  EXPECT_EQ(Tweens(world).KillTweensOf(&rect->GetNode()), 1);
  const Vec2 stopped = rect->AnchoredPosition();
  Tick(60);
  ExpectNear(rect->AnchoredPosition(), stopped);
}

TEST_F(UiTweenTest, ATweenOfADestroyedImageIsDropped) {
  DOFillAmount(*image, 0.0f, 1.0f);
  Tick();
  world.Destroy(&image->GetNode());
  Tick(70);
  EXPECT_EQ(Tweens(world).ActiveCount(), 0);
}

}  // namespace
}  // namespace engine

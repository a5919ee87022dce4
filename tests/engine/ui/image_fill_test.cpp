/*
 * Checks which part of an image stays visible for a given fill method, origin, direction and
 * amount. Most tests pass settings straight to VisibleShape with one fixed rectangle and look at
 * the area, the order and the position of the outline points. The last one goes through an Image
 * on a canvas, which has to supply its own rectangle. The order of the points matters: horizontal
 * fills run round from the bottom left corner, radial ones start at the centre and follow the
 * sweep.
 */
#include "engine/ui/image_fill.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// A wide rectangle, so that radial angles must be taken in its normalised
// square: 200 x 100, its centre at (100, 50).
const UiRect kRect{{0, 0}, {200, 100}};
constexpr float kFullArea = 200.0f * 100.0f;

FillSettings Filled(FillMethod method, FillOrigin origin, float amount, bool clockwise = true) {
  return {ImageType::Filled, method, origin, clockwise, amount};
}

struct FillCase {
  const char* what;
  FillSettings fill;
  float areaShare;
  Vec2 lastPoint;  // where the visible part ends
};

TEST(ImageFill, VisiblePartAtNothingHalfAndAll) {
  // Radial angles are taken as if the rectangle were a square. An eighth of a turn from the top
  // therefore ends in the corner (200, 100), and the triangle covers 100 * 50 / 2 = 2500, an
  // eighth of 20000. A true 45 degrees would end at (150, 100) and cover less.
  const std::vector<FillCase> cases = {
      {"left, half", Filled(FillMethod::Horizontal, FillOrigin::Left, 0.5f), 0.5f, {0, 100}},
      {"left, all", Filled(FillMethod::Horizontal, FillOrigin::Left, 1.0f), 1.0f, {0, 100}},
      {"right, half", Filled(FillMethod::Horizontal, FillOrigin::Right, 0.5f), 0.5f, {100, 100}},
      {"top clockwise, half", Filled(FillMethod::Radial360, FillOrigin::Top, 0.5f), 0.5f, {100, 0}},
      {"top clockwise, an eighth", Filled(FillMethod::Radial360, FillOrigin::Top, 0.125f), 0.125f, {200, 100}},
      {"top anticlockwise, half", Filled(FillMethod::Radial360, FillOrigin::Top, 0.5f, false), 0.5f, {100, 0}},
      {"bottom clockwise, a quarter", Filled(FillMethod::Radial360, FillOrigin::Bottom, 0.25f), 0.25f, {0, 50}},
      {"left clockwise, a quarter", Filled(FillMethod::Radial360, FillOrigin::Left, 0.25f), 0.25f, {100, 100}},
      {"right anticlockwise, a quarter", Filled(FillMethod::Radial360, FillOrigin::Right, 0.25f, false), 0.25f,
       {100, 100}},
      {"radial, all", Filled(FillMethod::Radial360, FillOrigin::Top, 1.0f), 1.0f, {100, 100}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ImageShape shape = VisibleShape(c.fill, kRect);
    // Has to stop the test, because back() on an empty list of points is undefined.
    ASSERT_FALSE(shape.Empty());
    EXPECT_NEAR(shape.Area(), c.areaShare * kFullArea, 1e-2f);
    ExpectNear(shape.points.back(), c.lastPoint);
    for (const Vec2& p : shape.points) EXPECT_TRUE(kRect.Contains(p)) << p.x << ", " << p.y;
  }
  // An amount of zero must give no shape at all, not one with points and no area. Horizontal is
  // tried here with the origin Top as well.
  for (FillMethod method : {FillMethod::Horizontal, FillMethod::Radial360}) {
    EXPECT_TRUE(VisibleShape(Filled(method, FillOrigin::Top, 0.0f), kRect).Empty());
  }
}

TEST(ImageFill, ARadialFillSweepsTheSideOfItsDirection) {
  const ImageShape clockwise = VisibleShape(Filled(FillMethod::Radial360, FillOrigin::Top, 0.5f), kRect);
  const ImageShape anticlockwise = VisibleShape(Filled(FillMethod::Radial360, FillOrigin::Top, 0.5f, false), kRect);
  // Half a turn from the top covers one side of the vertical centre line x = 100: the right side
  // clockwise, the left side anticlockwise.
  for (const Vec2& p : clockwise.points) EXPECT_GE(p.x, 100.0f - 1e-3f);
  for (const Vec2& p : anticlockwise.points) EXPECT_LE(p.x, 100.0f + 1e-3f);
  ExpectNear(clockwise.points[0], Vec2(100, 50));  // the fan turns about the centre
  ExpectNear(clockwise.points[1], Vec2(100, 100));  // from the middle of the top edge
}

TEST(ImageFill, SimpleImagesShowEverythingAndAmountsAreClamped) {
  FillSettings simple;
  // The default type is not a filled one, so even an amount of zero leaves the whole image
  // showing.
  simple.amount = 0.0f;
  EXPECT_NEAR(VisibleShape(simple, kRect).Area(), kFullArea, 1e-2f);
  // 1.5 counts as 1 and shows everything; below, -1 counts as 0 and shows nothing.
  EXPECT_NEAR(VisibleShape(Filled(FillMethod::Horizontal, FillOrigin::Left, 1.5f), kRect).Area(), kFullArea, 1e-2f);
  EXPECT_TRUE(VisibleShape(Filled(FillMethod::Radial360, FillOrigin::Left, -1.0f), kRect).Empty());
}

using ImageShapeTest = UiTest;

TEST_F(ImageShapeTest, AnImageFillsItsOwnRectangle) {
  Image* image = AddImage("Bar", {0, 0}, {300, 40});
  image->type = ImageType::Filled;
  image->fillAmount = 0.25f;
  const ImageShape shape = image->VisibleShape();
  // The rectangle is relative to the pivot in the middle, so 300 x 40 starts at (-150, -20). A
  // quarter of the width is 75, which puts the right edge at -75.
  ExpectNear(shape.points[0], Vec2(-150, -20));
  ExpectNear(shape.points[2], Vec2(-75, 20));
}

}  // namespace
}  // namespace engine

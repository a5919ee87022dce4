// The 9 : 16 portrait area the game keeps to inside a window of any shape.
#include "engine/core/safe_area.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PortraitSafeArea, IsTheLargestCentredNineBySixteenRectangle) {
  struct Case {
    int width, height;
    ScreenArea expected;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},         // the shape the game was made for: all of it
      {1080, 2340, {0, 210, 1080, 1920}},   // a tall phone: bars above and below
      {768, 1024, {96, 0, 576, 1024}},      // a tablet: bars at the sides
      {1280, 720, {437, 0, 405, 720}},      // landscape: a portrait column in the middle
      {541, 960, {0, 0, 540, 960}},         // an odd pixel goes to the bar
      {0, -5, {0, 0, 1, 1}},                // no window yet: one pixel, never zero
  };
  for (const Case& c : cases) {
    const ScreenArea area = PortraitSafeArea(c.width, c.height);
    EXPECT_EQ(area.x, c.expected.x) << c.width << " x " << c.height;
    EXPECT_EQ(area.y, c.expected.y) << c.width << " x " << c.height;
    EXPECT_EQ(area.width, c.expected.width) << c.width << " x " << c.height;
    EXPECT_EQ(area.height, c.expected.height) << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace engine

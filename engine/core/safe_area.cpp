/*
 * Finds which side of the window limits a 9 : 16 rectangle, derives the other side from it in
 * integers and centres the result.
 */
#include "engine/core/safe_area.h"

#include <algorithm>

namespace engine {

ScreenArea PortraitSafeArea(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  ScreenArea area;
  // Integer cross-multiplication: a window of exactly 9 : 16 keeps every pixel.
  if (static_cast<long long>(width) * kSafeAreaHeightParts > static_cast<long long>(height) * kSafeAreaWidthParts) {
    // Too wide: 1920 x 1080 gives 1080 * 9 / 16 = 607 wide and x = 656, the odd pixel falling to
    // the right.
    area.height = height;
    area.width = std::max(1, static_cast<int>(static_cast<long long>(height) * kSafeAreaWidthParts /
                                              kSafeAreaHeightParts));
  } else {
    area.width = width;
    area.height = std::max(1, static_cast<int>(static_cast<long long>(width) * kSafeAreaHeightParts /
                                               kSafeAreaWidthParts));
  }
  area.x = (width - area.width) / 2;
  area.y = (height - area.height) / 2;
  return area;
}

}  // namespace engine

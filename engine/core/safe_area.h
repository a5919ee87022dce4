// The game's screen inside a window of any shape: the largest 9 : 16
// portrait rectangle that fits, centred. The game lays out its scene and
// interface for that rectangle alone (the world's screen size is its size,
// pointer positions count from its bottom left corner), and the renderer
// draws it there with plain bars beside or above and below it. A 9 : 16
// window is all safe area, so nothing changes on the shape the game was
// made for; a wider one gets bars at the sides, a taller one above and below.
#pragma once

namespace engine {

// Width to height of the safe area.
inline constexpr int kSafeAreaWidthParts = 9;
inline constexpr int kSafeAreaHeightParts = 16;

struct ScreenArea {
  int x = 0;  // pixels from the window's left edge
  int y = 0;  // pixels from the window's bottom edge
  int width = 1;
  int height = 1;
};

// The safe area of a window of `width` x `height` pixels (at least 1 x 1).
ScreenArea PortraitSafeArea(int width, int height);

}  // namespace engine

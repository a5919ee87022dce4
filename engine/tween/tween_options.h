// The choices a tween is made with: how it loops, how it rotates and what
// kind of path it follows.
#pragma once

namespace engine {

// What happens when one pass of a looping tween ends.
enum class LoopType {
  Restart,      // the next pass starts again from the start value
  Yoyo,         // every other pass runs backwards, end to start
  Incremental,  // every pass adds the whole change again, from where the last ended
};

// Count for SetLoops: repeat without end.
inline constexpr int kLoopForever = -1;

// How a rotation tween reaches its Euler target (degrees).
enum class RotateMode {
  Fast,           // the shortest way to the target rotation
  FastBeyond360,  // through the Euler difference, so (0, 720, 0) from zero is two turns
  WorldAxisAdd,   // adds the Euler rotation about the world axes to the current one
  LocalAxisAdd,   // adds the Euler rotation about the node's own axes
};

enum class PathType {
  Linear,      // straight segments between the points
  CatmullRom,  // a smooth curve through every point
};

enum class PathMode {
  Full3D,  // every axis follows the path, height included
};

}  // namespace engine

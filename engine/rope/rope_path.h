// A rope's authored path and the chain of particles made from it.
//
// Content writes each control point as an object or as an array:
//   {"position": [x, y, z], "thickness": t}   ("thickness" may be left out: 1)
//   [x, y, z]  or  [x, y, z, t]
// Positions are local to the rope's node, world units before the node's
// placement; thickness scales the rope's particle radius there.
#pragma once

#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {

struct RopeControlPoint {
  Vec3 position{0.0f};     // local to the rope's node
  float thickness = 1.0f;  // times the rope's particle radius
};

// Two consecutive particles of a rope joined by a length of rope.
struct RopeElement {
  int first = 0;   // rope particle indices (0 is the rope's start)
  int second = 0;
  float restLength = 0.0f;  // world units
  bool torn = false;        // a torn element joins nothing
};

// One particle of the chain before it is placed in the world.
struct RopeSample {
  Vec3 position{0.0f};  // local to the rope's node
  float thickness = 1.0f;
};

// The particles along a path: `resolution` per span between two control
// points, straight from one point to the next, and one at the path's end.
// Empty, with `error` set, when the path has fewer than two points or the
// resolution is below 1.
std::vector<RopeSample> SamplePath(const std::vector<RopeControlPoint>& path, int resolution, std::string& error);

}  // namespace engine

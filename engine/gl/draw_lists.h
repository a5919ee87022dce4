// What one frame draws, gathered from the world in one walk over the nodes.
// The lists keep their capacity from frame to frame, so a steady scene
// allocates nothing after its first frames.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/gl/primitive_meshes.h"
#include "engine/math/math.h"

namespace engine {

class Camera;
class LineRenderer;
class MotionTrail;
class ParticleSystem;
class Node;
class Canvas;
class Image;

// One drawn shape, laid out as the instance attributes of the mesh shaders.
struct MeshInstance {
  Mat4 model{1.0f};
  Vec4 color{1.0f};     // linear RGBA; for an outline its color
  Vec4 emission{0.0f};  // linear RGB light of its own
  Vec4 surface{0.0f};   // metallic, smoothness; for an outline x is its width in pixels
};

// Instances of each primitive shape, indexed by ShapeIndex.
using InstanceLists = std::array<std::vector<MeshInstance>, kPrimitiveShapeCount>;

// An axis-aligned box in world units; empty until a point is added.
struct Bounds {
  Vec3 min{1e30f};
  Vec3 max{-1e30f};
  bool IsEmpty() const { return min.x > max.x; }
  void Add(const Vec3& centre, const Vec3& halfExtent) {
    min = glm::min(min, centre - halfExtent);
    max = glm::max(max, centre + halfExtent);
  }
};

struct DrawLists {
  InstanceLists opaque;
  InstanceLists translucent;
  InstanceLists outlined;  // the shapes under an enabled outline highlight
  std::vector<const LineRenderer*> lines;
  std::vector<const MotionTrail*> trails;
  std::vector<const ParticleSystem*> particles;
  std::vector<const Camera*> cameras;  // enabled, in increasing depth
  std::vector<const Canvas*> canvases;  // enabled root canvases, in walk order
  // The tint each button lays on its target image this frame.
  std::vector<std::pair<const Image*, Vec4>> buttonTints;
  Bounds casters;                      // of the opaque shapes, for the shadow

  void Clear();
};

}  // namespace engine

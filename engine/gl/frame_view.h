// How one camera sees the frame: what every pass needs to draw for it.
#pragma once

#include "engine/math/math.h"

namespace engine {

class Camera;

struct FrameView {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Mat4 viewProjection{1.0f};
  Vec3 cameraPosition{0.0f};
  Vec3 cameraRight{1.0f, 0.0f, 0.0f};  // world direction of the screen's +x
  Vec3 cameraUp{0.0f, 1.0f, 0.0f};     // world direction of the screen's +y
  Vec2 viewportPixels{1.0f};
};

// The view of `camera` on a drawable of `pixels`.
FrameView MakeFrameView(const Camera& camera, Vec2 pixels);

}  // namespace engine

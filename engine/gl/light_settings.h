// The scene's light: one directional light (the sun) over a sky and ground
// hemisphere of soft ambient light.
#pragma once

#include "engine/math/math.h"

namespace engine {

struct LightSettings {
  // The way the light travels, world space: down, and a little to the right
  // and away from the usual camera, so shadows fall behind the objects.
  Vec3 direction = glm::normalize(Vec3(0.35f, -1.0f, 0.45f));
  Vec3 color{0.95f, 0.92f, 0.85f};
  // Ambient light from above and from below (linear RGB).
  Vec3 skyColor{0.42f, 0.46f, 0.55f};
  Vec3 groundColor{0.22f, 0.20f, 0.18f};
  // How much of the direct light a shadowed point still gets, 0..1.
  float shadowFloor = 0.0f;
};

}  // namespace engine

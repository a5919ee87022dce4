/*
 * Expands each particle into six world-space vertices along the camera's right and up axes.
 * Position and size are settled once per particle, then each corner is stretched, turned and
 * placed, while its unturned coordinates go along in the vertex.
 */
#include "engine/gl/particle_quads.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/render/particle_system.h"

namespace engine {

namespace {

constexpr Vec2 kCorners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}};
// Both triangles wind counter-clockwise in corner space and share the diagonal from corner 1 to
// corner 2.
constexpr int kTriangleCorners[6] = {0, 1, 2, 2, 1, 3};

}  // namespace

void AppendParticleQuads(const ParticleSystem& system, const FrameView& view, std::vector<ParticleVertex>& out) {
  // Local-space particles scale with their node as well as move with it.
  const bool local = system.simulationSpace == SimulationSpace::Local;
  const Mat4 toWorld = local ? system.GetNode().LocalToWorldMatrix() : Mat4(1.0f);
  // Dividing by the square root of 3 makes a uniform scale come out as itself: (2, 2, 2) has
  // length 3.46 and gives 2.
  const float scale = local ? glm::length(system.GetNode().LossyScale()) / 1.7320508f : 1.0f;
  const bool flake = system.look == ParticleLook::Flake;
  const float look = static_cast<float>(system.look);
  const float aspect = flake ? kFlakeAspect : 1.0f;
  for (const Particle& p : system.Particles()) {
    const Vec3 centre(toWorld * Vec4(p.position, 1.0f));
    const float half = 0.5f * p.size * scale;
    const float radians = glm::radians(p.rotation);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    for (int index : kTriangleCorners) {
      const Vec2 corner = kCorners[index];
      const Vec2 extent(corner.x * half, corner.y * half * aspect);
      const Vec2 turned(extent.x * c - extent.y * s, extent.x * s + extent.y * c);
      out.push_back({centre + view.cameraRight * turned.x + view.cameraUp * turned.y, corner, p.color,
                     look});
    }
  }
}

}  // namespace engine

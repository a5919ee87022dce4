// The particles of a frame as plain triangles, built on the CPU: two a
// particle, facing the camera and turned by the particle's rotation. One
// flat vertex list draws every particle in a single call, which a software
// rasteriser handles far faster than an instanced quad per particle.
#pragma once

#include <vector>

#include "engine/gl/frame_view.h"
#include "engine/math/math.h"

namespace engine {

class ParticleSystem;

struct ParticleVertex {
  Vec3 position{0.0f};  // world units
  Vec2 corner{0.0f};    // the corner of the particle's square, -1..1 on each axis
  Vec4 color{1.0f};
  float look = 0.0f;    // the ParticleLook's number: 0 disc, 1 flake, 2 ring
};

// Flakes are this many times as tall as they are wide.
inline constexpr float kFlakeAspect = 0.6f;

// Appends six vertices for each live particle of `system`.
void AppendParticleQuads(const ParticleSystem& system, const FrameView& view, std::vector<ParticleVertex>& out);

}  // namespace engine

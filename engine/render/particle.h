// The pieces a particle system is made of: the live particles and the
// authored settings that are more than one number.
#pragma once

#include <string_view>
#include <utility>

#include "engine/math/math.h"

namespace engine {

struct Particle {
  // In world space or in the system's local space (see SimulationSpace).
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};  // units per second, in the same space
  float size = 1.0f;    // world units
  float startSize = 1.0f;  // the size it was emitted with
  Vec4 color{1.0f};
  Vec4 startColor{1.0f};  // the color it was emitted with
  float rotation = 0.0f;  // degrees, turning it in the screen's plane
  float spin = 0.0f;      // degrees per second
  float age = 0.0f;       // seconds since it was emitted
  float lifetime = 1.0f;  // seconds it lives
};

// A value drawn uniformly from [min, max] for each new particle. Content
// writes a number (min = max) or [min, max].
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
};

// `count` particles at once, `time` seconds into each emission cycle.
// Content writes {"time": 0, "count": 30}.
struct ParticleBurst {
  float time = 0.0f;
  int count = 0;
};

// Where new particles start and which way they fly, in the system's local
// space: a sphere sends them outwards from inside a ball of `shapeRadius`;
// a cone sends them along +z from a disc of `shapeRadius`, spread up to
// `shapeAngle` degrees from the axis.
enum class ParticleShape { Sphere, Cone };

// How a particle is drawn, facing the camera: a round disc with a soft rim,
// a flake (a flat strip 0.6 times as tall as it is wide, like a scrap of
// paper) that its rotation turns, or a thin ring (a shock wave).
enum class ParticleLook { Disc, Flake, Ring };

// World: particles stay where they were emitted when the system moves.
// Local: they move, turn and scale with the system's node.
enum class SimulationSpace { Local, World };

template <typename E>
struct EnumNames;

template <>
struct EnumNames<ParticleShape> {
  static constexpr std::pair<std::string_view, ParticleShape> entries[] = {{"Sphere", ParticleShape::Sphere},
                                                                           {"Cone", ParticleShape::Cone}};
};

template <>
struct EnumNames<ParticleLook> {
  static constexpr std::pair<std::string_view, ParticleLook> entries[] = {{"Disc", ParticleLook::Disc},
                                                                          {"Flake", ParticleLook::Flake},
                                                                          {"Ring", ParticleLook::Ring}};
};

template <>
struct EnumNames<SimulationSpace> {
  static constexpr std::pair<std::string_view, SimulationSpace> entries[] = {{"Local", SimulationSpace::Local},
                                                                             {"World", SimulationSpace::World}};
};

}  // namespace engine

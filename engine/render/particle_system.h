// A particle system: emits particles over time and in bursts and moves
// them on the CPU every frame, so the renderer only has to draw them.
// Draws come from the world's seeded effects source, so runs repeat and
// effects never change what the game's rules draw.
//
// The node's scale scales the effect in either space: in world space a new
// particle's size, speed and start offset are scaled by the node's scale
// when it is emitted, so an effect placed at scale 2.5 is 2.5 times the one
// placed at 1.
//
// One emission cycle lasts `duration` seconds; a looping system starts a
// new cycle (and its bursts) when one ends, a non-looping one stops
// emitting and stops playing once its last particle has died.
#pragma once

#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/render/particle.h"

namespace engine {

class Random;

class ParticleSystem : public Component {
 public:
  static void Describe(ComponentType<ParticleSystem>& type);

  // Downward acceleration that gravityModifier scales, world units per s².
  static constexpr float kGravity = 9.81f;
  // Cycles are never shorter than this, in seconds.
  static constexpr float kMinDuration = 0.05f;

  float duration = 5.0f;  // seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;  // starts playing when it becomes enabled
  FloatRange startLifetime{5.0f, 5.0f};  // seconds
  FloatRange startSpeed{5.0f, 5.0f};     // world units per second
  FloatRange startSize{1.0f, 1.0f};      // world units
  Vec4 startColor{1.0f};
  // When not empty, each new particle takes one of these colors, drawn at
  // random, in place of startColor (confetti of many colors).
  std::vector<Vec4> startColors;
  // When set, a particle's color goes from its start color to endColor over its life.
  bool colorOverLifetime = false;
  Vec4 endColor{1.0f};
  // A particle's size goes linearly from its start size to this multiple
  // of it over its life (a shock ring grows, smoke swells, sparks shrink).
  float endSizeMultiplier = 1.0f;
  FloatRange startRotation{0.0f, 0.0f};  // degrees
  FloatRange rotationSpeed{0.0f, 0.0f};  // degrees per second
  ParticleLook look = ParticleLook::Disc;
  float gravityModifier = 0.0f;
  float emissionRate = 10.0f;  // particles per second over the cycle
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25.0f;   // degrees from the cone's axis
  float shapeRadius = 1.0f;   // world units
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;

  // Starts emitting from the beginning of a cycle; nothing when playing.
  void Play();
  // Stops emitting; the live particles play out their lives.
  void Stop();
  // Removes every live particle.
  void Clear();
  bool IsPlaying() const { return playing_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // A particle's position in world space, whatever the simulation space.
  Vec3 WorldPosition(const Particle& particle) const;

  // Moves and ages the particles by `seconds` of game time, then emits.
  void Simulate(float seconds);

  void OnEnable() override;
  void Update() override;

 private:
  void MoveParticles(float seconds);
  void EmitOver(float seconds);
  void EmitBurstsBetween(float from, float to);
  void Emit(int count);
  Particle NewParticle(Random& random) const;
  Vec3 Gravity() const;
  // The node's scale as one factor (the length of its lossy scale over √3).
  float UniformScale() const;

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;  // seconds into the current cycle
  float pendingEmission_ = 0.0f;  // fraction of a particle owed by the rate
};

}  // namespace engine

/*
 * Runs the particle simulation on the CPU. Update passes the frame's game time to Simulate, which
 * moves and expires the live particles and then emits new ones by rate and by burst. emitting_
 * says whether new particles appear, while playing_ stays set until a non-looping system has also
 * lost its last particle. Random draws come from one shared source in a fixed order, so reordering
 * them in NewParticle changes what a given seed produces.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/particle_shape.h"

namespace engine {

namespace {

// The list must not be empty, or the upper bound would be -1; NewParticle checks this before
// calling.
const Vec4& PickColor(const std::vector<Vec4>& colors, Random& random) {
  return colors[static_cast<std::size_t>(random.Range(0, static_cast<int>(colors.size()) - 1))];
}

// A fixed range takes nothing from the random source, so systems that do
// not vary a setting leave the world's random sequence as it was.
float Draw(const FloatRange& range, Random& random) {
  return range.max > range.min ? random.Range(range.min, range.max) : range.min;
}

}  // namespace

void ParticleSystem::Play() {
  // A non-looping system that has finished emitting still counts as playing while particles live,
  // so Play does nothing until they are gone or Stop is called.
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.0f;
  pendingEmission_ = 0.0f;
}

void ParticleSystem::Stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(GetWorld().GetTime().deltaTime); }

void ParticleSystem::Simulate(float seconds) {
  if (!(seconds > 0.0f)) return;
  // Moving comes first so that particles emitted in this step start at age 0 and are not moved
  // until the next one. Neither call depends on playing_, which lets particles live on after Stop.
  MoveParticles(seconds);
  EmitOver(seconds);
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
  if (simulationSpace == SimulationSpace::World) return particle.position;
  return GetNode().TransformPoint(particle.position);
}

void ParticleSystem::MoveParticles(float seconds) {
  const Vec3 gravity = Gravity();
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity += gravity * seconds;
    p.position += p.velocity * seconds;
    p.rotation += p.spin * seconds;
    const float life = std::min(p.age / p.lifetime, 1.0f);
    if (colorOverLifetime) p.color = glm::mix(p.startColor, endColor, life);
    p.size = p.startSize * glm::mix(1.0f, endSizeMultiplier, life);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::EmitOver(float seconds) {
  const float cycle = std::max(duration, kMinDuration);
  float remaining = seconds;
  while (emitting_ && remaining > 0.0f) {
    // A step that crosses the end of a cycle is split there. With a cycle of 5, cycleTime_ at 4.9
    // and a step of 0.3, the segments are 0.1 and, if looping, 0.2 from the start of the next
    // cycle.
    const float segment = std::min(remaining, cycle - cycleTime_);
    const float end = cycleTime_ + segment;
    EmitBurstsBetween(cycleTime_, end);
    pendingEmission_ += std::max(emissionRate, 0.0f) * segment;
    // Only whole particles are emitted and the fraction carries over. At rate 10 and steps of
    // 0.016 s each adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
    const float whole = std::floor(pendingEmission_);
    pendingEmission_ -= whole;
    Emit(static_cast<int>(whole));
    cycleTime_ = end;
    remaining -= segment;
    if (cycleTime_ < cycle) continue;
    cycleTime_ = 0.0f;
    emitting_ = looping;
  }
}

// Bursts whose time falls in [from, to) of the cycle.
void ParticleSystem::EmitBurstsBetween(float from, float to) {
  for (const ParticleBurst& burst : bursts) {
    // The half-open range keeps a burst on the border of two segments from firing twice.
    if (burst.time >= from && burst.time < to) Emit(burst.count);
  }
}

void ParticleSystem::Emit(int count) {
  Random& random = GetWorld().GetEffectsRandom();
  // Particles beyond maxParticles are dropped, not saved for later.
  const int room = std::max(0, maxParticles - ParticleCount());
  for (int i = std::min(count, room); i > 0; --i) {
    Particle particle = NewParticle(random);
    // MoveParticles divides by lifetime, so a particle with none must not enter the list.
    if (particle.lifetime > 0.0f) particles_.push_back(particle);
  }
}

Particle ParticleSystem::NewParticle(Random& random) const {
  const EmissionStart start = SampleShape(shape, shapeAngle, shapeRadius, random);
  const float speed = random.Range(startSpeed.min, startSpeed.max);
  Particle particle;
  particle.lifetime = random.Range(startLifetime.min, startLifetime.max);
  particle.size = random.Range(startSize.min, startSize.max);
  particle.startSize = particle.size;
  particle.startColor = startColors.empty() ? startColor : PickColor(startColors, random);
  particle.color = particle.startColor;
  particle.rotation = Draw(startRotation, random);
  particle.spin = Draw(rotationSpeed, random);
  if (simulationSpace == SimulationSpace::World) {
    const Node& node = GetNode();
    const float scale = UniformScale();
    particle.position = node.TransformPoint(start.position);
    particle.velocity = node.Rotation() * start.direction * (speed * scale);
    particle.size *= scale;
    particle.startSize = particle.size;
  } else {
    particle.position = start.position;
    particle.velocity = start.direction * speed;
  }
  return particle;
}

// For a scale of (2, 2, 2) this is √12 / √3 = 2.
float ParticleSystem::UniformScale() const { return glm::length(GetNode().LossyScale()) / std::sqrt(3.0f); }

// Gravity pulls towards world -y; in local space that direction turns and
// scales with the node.
Vec3 ParticleSystem::Gravity() const {
  const Vec3 world(0.0f, -kGravity * gravityModifier, 0.0f);
  if (simulationSpace == SimulationSpace::World) return world;
  const Node& node = GetNode();
  Vec3 local = glm::inverse(node.Rotation()) * world;
  const Vec3 scale = node.LossyScale();
  for (int axis = 0; axis < 3; ++axis) {
    // Dividing cancels the scale that TransformPoint applies later, so the fall looks the same in
    // the world: at scale 2, 9.81 becomes 4.905 locally. A near-zero axis is left undivided to
    // avoid a huge or infinite value.
    if (std::abs(scale[axis]) > 1e-6f) local[axis] /= scale[axis];
  }
  return local;
}

}  // namespace engine

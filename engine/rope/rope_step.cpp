#include "engine/rope/rope_step.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/rope/rope_collider.h"
#include "engine/rope/particle_shape_contact.h"
#include "engine/rope/rope_collider_registry.h"

namespace engine {
namespace {

constexpr float kShortest = 1e-9f;  // world units: shorter offsets give no direction

void SolveDistance(std::vector<RopeParticle>& particles, const RopeDistanceConstraint& constraint) {
  RopeParticle& a = particles[static_cast<std::size_t>(constraint.first)];
  RopeParticle& b = particles[static_cast<std::size_t>(constraint.second)];
  const float weight = a.inverseMass + b.inverseMass;
  const Vec3 offset = b.position - a.position;
  const float length = glm::length(offset);
  if (weight <= 0.0f || length < kShortest) return;
  const Vec3 correction = offset * ((length - constraint.restLength) / (length * weight));
  a.position += correction * a.inverseMass;
  b.position -= correction * b.inverseMass;
}

bool Overlaps(const Aabb& bounds, const Vec3& point, float radius) {
  return point.x + radius >= bounds.min.x && point.x - radius <= bounds.max.x && point.y + radius >= bounds.min.y &&
         point.y - radius <= bounds.max.y && point.z + radius >= bounds.min.z && point.z - radius <= bounds.max.z;
}

}  // namespace

void IntegrateParticles(std::vector<RopeParticle>& particles, const Vec3& gravity, float seconds, float damping) {
  const float keep = 1.0f / (1.0f + std::max(damping, 0.0f) * seconds);
  const Vec3 fall = gravity * (seconds * seconds);
  for (RopeParticle& particle : particles) {
    const Vec3 moved = particle.position - particle.previousPosition;
    particle.previousPosition = particle.position;
    if (particle.inverseMass > 0.0f) particle.position += moved * keep + fall;
  }
}

void SolveDistances(std::vector<RopeParticle>& particles, const std::vector<RopeDistanceConstraint>& distances,
                    bool backwards) {
  if (backwards) {
    for (auto it = distances.rbegin(); it != distances.rend(); ++it) SolveDistance(particles, *it);
  } else {
    for (const RopeDistanceConstraint& constraint : distances) SolveDistance(particles, constraint);
  }
}

void SolveTethers(std::vector<RopeParticle>& particles, const std::vector<RopeTether>& tethers) {
  for (const RopeTether& tether : tethers) {
    const RopeParticle& anchor = particles[static_cast<std::size_t>(tether.anchor)];
    RopeParticle& particle = particles[static_cast<std::size_t>(tether.particle)];
    if (anchor.inverseMass > 0.0f || particle.inverseMass <= 0.0f) continue;
    const Vec3 offset = particle.position - anchor.position;
    const float length = glm::length(offset);
    if (length > tether.maxLength) particle.position = anchor.position + offset * (tether.maxLength / length);
  }
}

std::vector<RopeColliderShape> GatherRopeColliders(const RopeColliderRegistry* registry) {
  std::vector<RopeColliderShape> colliders;
  if (!registry) return colliders;
  const auto& entries = registry->Entries();
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const RopeColliderEntry* entry = registry->Entry(static_cast<int>(index));
    if (!entry || !entry->owner->IsActiveAndEnabled() || !entry->collider->IsActiveAndEnabled()) continue;
    // The same shape that Collider::ClosestPoint measures, taken once for the whole step.
    const ShapeGeometry shape = entry->collider->WorldGeometry();
    colliders.push_back({static_cast<int>(index), shape, ShapeBounds(shape)});
  }
  return colliders;
}

void RopeContactList::Record(const RopeContact& contact) {
  if (seen_.insert({contact.particle, contact.collider}).second) contacts_.push_back(contact);
}

void CollideParticles(std::vector<RopeParticle>& particles, const std::vector<RopeColliderShape>& colliders,
                      RopeContactList& contacts) {
  for (std::size_t i = 0; i < particles.size(); ++i) {
    RopeParticle& particle = particles[i];
    for (const RopeColliderShape& collider : colliders) {
      if (!Overlaps(collider.bounds, particle.position, particle.radius)) continue;
      const auto touch = TouchShape(collider.shape, particle.position, particle.radius);
      if (!touch) continue;
      if (particle.inverseMass > 0.0f) particle.position = touch->resolved;
      contacts.Record({static_cast<int>(i), collider.index, touch->point, touch->normal});
    }
  }
}

}  // namespace engine

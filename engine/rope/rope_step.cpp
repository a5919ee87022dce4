/*
 * Solves rope motion on positions alone: a particle's velocity is the difference between position
 * and previousPosition, so a correction made by a constraint or a collider also changes its speed
 * in the next substep. IntegrateParticles has to run once per substep, before the corrections,
 * because it stores the position they are measured from. Sphere colliders report contacts through
 * SweepColliders and other shapes through CollideParticles, both into one RopeContactList.
 */
#include "engine/rope/rope_step.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/rope/rope_collider.h"
#include "engine/rope/particle_shape_contact.h"
#include "engine/rope/rope_collider_registry.h"

namespace engine {
namespace {

constexpr float kShortest = 1e-9f;  // world units: shorter offsets give no direction

// Moves both ends along their offset in proportion to inverse mass. At length 3 and rest length 2,
// two equal masses move 0.5 each; if one is held, the other moves the full 1. A piece that is too
// short is pushed apart the same way.
void SolveDistance(std::vector<RopeParticle>& particles, const RopeDistanceConstraint& constraint) {
  RopeParticle& a = particles[static_cast<std::size_t>(constraint.first)];
  RopeParticle& b = particles[static_cast<std::size_t>(constraint.second)];
  const float weight = a.inverseMass + b.inverseMass;
  const Vec3 offset = b.position - a.position;
  const float length = glm::length(offset);
  // Two held ends cannot move, and coinciding ends give no direction; both cases would divide by
  // zero below.
  if (weight <= 0.0f || length < kShortest) return;
  const Vec3 correction = offset * ((length - constraint.restLength) / (length * weight));
  a.position += correction * a.inverseMass;
  b.position -= correction * b.inverseMass;
}

// A cheap test of the particle's bounding cube against the box, touching included. It can pass
// near a corner without real contact, so TouchShape decides afterwards.
bool Overlaps(const Aabb& bounds, const Vec3& point, float radius) {
  return point.x + radius >= bounds.min.x && point.x - radius <= bounds.max.x && point.y + radius >= bounds.min.y &&
         point.y - radius <= bounds.max.y && point.z + radius >= bounds.min.z && point.z - radius <= bounds.max.z;
}

}  // namespace

void IntegrateParticles(std::vector<RopeParticle>& particles, const Vec3& gravity, float seconds, float damping) {
  // Negative damping counts as 0, so keep never exceeds 1. Damping 0.5 over 0.005 seconds keeps 1
  // / 1.0025, about 99.75 % of the motion.
  const float keep = 1.0f / (1.0f + std::max(damping, 0.0f) * seconds);
  const Vec3 fall = gravity * (seconds * seconds);
  for (RopeParticle& particle : particles) {
    const Vec3 moved = particle.position - particle.previousPosition;
    // Updated for held particles too, so one that is freed later carries on only with its latest
    // displacement, not with all the distance it was moved while held.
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
    // Only shortens: a slack tether leaves the particle alone. At length 5 with maxLength 4 the
    // offset is scaled by 0.8, and the anchor stays put.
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
    // The index is the entry's place in the registry, not in this list, which skips disabled
    // entries.
    colliders.push_back({static_cast<int>(index), entry->collider, shape, ShapeBounds(shape), shape.center});
  }
  return colliders;
}

void RopeContactList::Record(const RopeContact& contact) {
  // The first contact of a pair wins, so a particle resting on a collider through several substeps
  // is reported with its earliest point and normal.
  if (seen_.insert({contact.particle, contact.collider}).second) contacts_.push_back(contact);
}

void CollideParticles(std::vector<RopeParticle>& particles, const std::vector<RopeColliderShape>& colliders,
                      RopeContactList& contacts) {
  for (std::size_t i = 0; i < particles.size(); ++i) {
    RopeParticle& particle = particles[i];
    // Each collider tests the position left by the one before it, so their order can affect the
    // result.
    for (const RopeColliderShape& collider : colliders) {
      if (!Overlaps(collider.bounds, particle.position, particle.radius)) continue;
      const auto touch = TouchShape(collider.shape, particle.position, particle.radius);
      if (!touch) continue;
      // A held particle is not moved but its contact is still recorded. Swept shapes push here
      // without recording, as SweepColliders reports them.
      if (particle.inverseMass > 0.0f) particle.position = touch->resolved;
      if (!collider.Swept()) contacts.Record({static_cast<int>(i), collider.index, touch->point, touch->normal});
    }
  }
}

void SweepColliders(const std::vector<RopeParticle>& particles, const std::vector<RopeDistanceConstraint>& distances,
                    const std::vector<RopeColliderShape>& colliders, RopeContactList& contacts) {
  for (const RopeColliderShape& collider : colliders) {
    if (!collider.Swept()) continue;
    const Vec3& from = collider.pathStart;
    const Vec3& to = collider.shape.center;
    for (const RopeDistanceConstraint& piece : distances) {
      const RopeParticle& a = particles[static_cast<std::size_t>(piece.first)];
      const RopeParticle& b = particles[static_cast<std::size_t>(piece.second)];
      const SegmentNearest nearest = NearestOfSegments(from, to, a.position, b.position);
      // A sphere of radius 0.5 and a rope of radius 0.05 meet when the path comes closer than
      // 0.55. A sphere that has not moved is tested as a point.
      if (nearest.distance >= collider.shape.radius + std::max(a.radius, b.radius)) continue;
      const Vec3 centre = from + (to - from) * nearest.s;
      const Vec3 onRope = a.position + (b.position - a.position) * nearest.t;
      Vec3 normal = SafeNormalize(onRope - centre);
      // When the path runs exactly through the piece there is no direction between them, so up
      // stands in to keep the normal at unit length.
      if (normal == Vec3(0.0f)) normal = kUp;
      const int particle = nearest.t < 0.5f ? piece.first : piece.second;
      contacts.Record({particle, collider.index, centre + normal * collider.shape.radius, normal});
    }
  }
}

// Finds s on the first line, projects that point onto the second to get t, and solves s again if t
// had to be clamped. For p from (0,0,0) to (2,0,0) and q from (1,1,0) to (1,3,0), s is 0.5 and t
// comes out as -0.5; t becomes 0, s stays 0.5 and the distance is 1.
SegmentNearest NearestOfSegments(const Vec3& p0, const Vec3& p1, const Vec3& q0, const Vec3& q1) {
  const Vec3 d1 = p1 - p0;
  const Vec3 d2 = q1 - q0;
  const Vec3 r = p0 - q0;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  // a and e are squared lengths, so a segment counts as a point below roughly 0.00003 world units.
  if (a <= kShortest && e <= kShortest) {
    // Both are points.
  } else if (a <= kShortest) {
    t = glm::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kShortest) {
      s = glm::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denominator = a * e - b * b;
      // Parallel segments: any s will do; take the first end and fit t to it.
      s = denominator > kShortest ? glm::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // t outside the piece: clamp it and find s again for that end.
      if (t < 0.0f) {
        t = 0.0f;
        s = glm::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = glm::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return {s, t, glm::length((p0 + d1 * s) - (q0 + d2 * t))};
}

}  // namespace engine

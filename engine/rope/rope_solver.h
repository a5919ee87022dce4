// The rope simulation of the ropes on its node and below: it owns their
// particles and constraints and steps them every physics step (in its
// FixedUpdate, before the rigid bodies move), position based:
//   first         a sphere collider meets the ropes that the path of its
//                 centre since the last step crosses (rope_step.h);
//   each substep  particles move on with their velocity and gravity, the
//                 distance constraints and tethers are satisfied a few
//                 times over, and particles are pushed out of the enabled
//                 rope colliders (rope_collider.h);
//   after them    the ropes pull their load bodies (rope_load.h), and
//                 `onCollision` is raised once with every particle-collider
//                 contact of the step, if there was any.
// Gravity is the physics world's, or (0, -9.81, 0) without one.
//
// Particle indices are stable while no rope is added, rebuilt or removed;
// ParticleActor names the rope that owns each one. Add the solver before
// the ropes when building a scene in code.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/rope/rope_particles.h"
#include "engine/rope/rope_step.h"

namespace engine {

template <typename T>
class ComponentType;
class Collider;
class Rope;

class RopeSolver : public Component {
 public:
  static void Describe(ComponentType<RopeSolver>& type);

  int substeps = 4;      // per physics step, 1 or more
  int iterations = 4;    // passes over the constraints per substep, 1 or more
  float damping = 0.5f;  // per second: each substep the particles' velocity is divided by 1 + damping * seconds

  // Raised within the step, after the particles have moved, with the
  // contacts of the step: one per particle and collider that touched, in
  // the order they were found. Handlers may tear ropes and disable colliders.
  Multicast<RopeSolver&, const std::vector<RopeContact>&> onCollision;

  const std::vector<RopeParticle>& Particles() const { return particles_; }
  RopeParticle& Particle(int index) { return particles_[static_cast<std::size_t>(index)]; }
  // The rope that owns a particle; null for an index that holds none.
  Rope* ParticleActor(int particleIndex) const;
  // The particle-to-actor table: the owning rope of every particle, by index.
  const std::vector<Ref<Rope>>& ParticleActors() const { return particleActors_; }
  // The ropes of this solver, in the order they were enabled.
  const std::vector<Ref<Rope>>& Actors() const { return actors_; }
  const std::vector<RopeDistanceConstraint>& DistanceConstraints() const { return distances_; }
  const std::vector<RopeTether>& Tethers() const { return tethers_; }

  // One step of `seconds`; FixedUpdate makes one per physics step.
  void Step(float seconds);

  // --- Called by the ropes ----------------------------------------------
  void AddActor(Rope& rope);
  void RemoveActor(Rope& rope);
  // Puts a rope's particles in place of any it had.
  void PlaceParticles(Rope& rope, const std::vector<RopeParticle>& particles);
  // Remakes every constraint from the ropes' elements.
  void RebuildConstraints();

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  std::vector<Ref<Rope>>::iterator FindActor(const Rope& rope);
  void ReleaseParticles(Rope& rope);
  void RefreshActorTable();
  void BuildWaitingRopes();
  Vec3 Gravity() const;
  // Each sphere collider's path begins where its centre was at the last
  // step (where it stands, if it was not there).
  void StartPathsWhereTheyEnded(std::vector<RopeColliderShape>& colliders);

  std::vector<RopeParticle> particles_;
  std::vector<Ref<Rope>> particleActors_;
  std::vector<Ref<Rope>> actors_;
  std::vector<RopeDistanceConstraint> distances_;
  std::vector<RopeTether> tethers_;
  std::vector<std::pair<Ref<Collider>, Vec3>> sweptEnds_;  // sphere colliders' centres at the last step
};

}  // namespace engine

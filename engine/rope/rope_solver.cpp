/*
 * Keeps the particles of its ropes in one array, each built rope holding a contiguous block, and
 * advances them in Step. Ropes, constraints and contacts refer to particles by index into that
 * array, so whatever moves a block must bring the rest along: ReleaseParticles shifts the later
 * ropes' blocks, RefreshActorTable refills the owner table and RebuildConstraints remakes the
 * constraints. Step passes the arrays through the functions of rope_step.h and gathers their
 * contacts for the handlers.
 */
#include "engine/rope/rope_solver.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_collider_registry.h"
#include "engine/rope/rope_step.h"

namespace engine {
namespace {

const Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};  // world units per second squared

}  // namespace

Rope* RopeSolver::ParticleActor(int particleIndex) const {
  if (particleIndex < 0 || particleIndex >= static_cast<int>(particleActors_.size())) return nullptr;
  return particleActors_[static_cast<std::size_t>(particleIndex)].Get();
}

void RopeSolver::Step(float seconds) {
  if (seconds <= 0.0f) return;
  // Ropes are built before actors_ is copied and the constraints are used, so a rope built here
  // takes part in this same step.
  BuildWaitingRopes();
  const int substepCount = std::max(substeps, 1);
  const float substepSeconds = seconds / static_cast<float>(substepCount);
  const Vec3 gravity = Gravity();
  // The loops run over a copy, so a call into a rope may change actors_ without invalidating the
  // iteration.
  const std::vector<Ref<Rope>> ropes = actors_;
  for (const Ref<Rope>& rope : ropes) {
    if (rope) rope->BeginStep(substepSeconds);
  }
  std::vector<RopeColliderShape> colliders = GatherRopeColliders(RopeColliderRegistry::Find(GetWorld()));
  StartPathsWhereTheyEnded(colliders);
  RopeContactList contacts;
  // The paths are met by the rope as it lay when they ended, before any
  // particle is pushed aside.
  SweepColliders(particles_, distances_, colliders, contacts);
  for (int substep = 0; substep < substepCount; ++substep) {
    IntegrateParticles(particles_, gravity, substepSeconds, damping);
    for (int pass = 0; pass < std::max(iterations, 1); ++pass) {
      // Odd passes run backwards: with 4 iterations, passes 1 and 3. Tethers come last in each
      // pass, so they have the final word on length before collisions.
      SolveDistances(particles_, distances_, pass % 2 == 1);
      SolveTethers(particles_, tethers_);
    }
    CollideParticles(particles_, colliders, contacts);
  }
  for (const Ref<Rope>& rope : ropes) {
    if (rope) rope->EndStep(gravity, seconds);
  }
  if (!contacts.Contacts().empty()) onCollision.Invoke(*this, contacts.Contacts());
}

void RopeSolver::StartPathsWhereTheyEnded(std::vector<RopeColliderShape>& colliders) {
  std::vector<std::pair<Ref<Collider>, Vec3>> ends;
  for (RopeColliderShape& collider : colliders) {
    if (!collider.Swept()) continue;
    // A collider with no stored end keeps the pathStart it was gathered with, its present centre,
    // and so has a path of zero length.
    for (const auto& [seen, centre] : sweptEnds_) {
      if (seen && seen == collider.collider) collider.pathStart = centre;
    }
    ends.emplace_back(collider.collider, collider.shape.center);
  }
  // The list is replaced as a whole, so a sphere disabled for one step is forgotten and does not
  // sweep from its old place when it returns.
  sweptEnds_ = std::move(ends);
}

void RopeSolver::AddActor(Rope& rope) {
  if (FindActor(rope) == actors_.end()) actors_.push_back(&rope);
}

void RopeSolver::RemoveActor(Rope& rope) {
  const auto it = FindActor(rope);
  if (it == actors_.end()) return;
  // The removal closes the gap in particles_, which shifts later indices; the owner table and the
  // constraints are therefore remade below.
  ReleaseParticles(rope);
  actors_.erase(it);
  rope.ForgetParticles();
  RefreshActorTable();
  RebuildConstraints();
}

void RopeSolver::PlaceParticles(Rope& rope, const std::vector<RopeParticle>& particles) {
  AddActor(rope);
  // The old block goes first, so that particles_.size() is the right start for the new one.
  // Constraints are not remade here: those already stored keep their old indices until
  // RebuildConstraints runs.
  ReleaseParticles(rope);
  rope.SetParticleBlock(static_cast<int>(particles_.size()), static_cast<int>(particles.size()));
  particles_.insert(particles_.end(), particles.begin(), particles.end());
  RefreshActorTable();
}

void RopeSolver::RebuildConstraints() {
  distances_.clear();
  tethers_.clear();
  for (const Ref<Rope>& rope : actors_) {
    if (rope) rope->AppendConstraints(distances_, tethers_);
  }
}

void RopeSolver::OnEnable() {
  for (Rope* rope : GetNode().GetComponentsInChildren<Rope>()) {
    if (rope->IsActiveAndEnabled()) rope->ConnectToSolver();
  }
}

void RopeSolver::OnDisable() {
  const std::vector<Ref<Rope>> ropes = actors_;
  for (const Ref<Rope>& rope : ropes) {
    if (rope) rope->ForgetParticles();
  }
  actors_.clear();
  particles_.clear();
  particleActors_.clear();
  distances_.clear();
  tethers_.clear();
  sweptEnds_.clear();
}

void RopeSolver::FixedUpdate() { Step(GetWorld().GetTime().fixedDeltaTime); }

std::vector<Ref<Rope>>::iterator RopeSolver::FindActor(const Rope& rope) {
  return std::find_if(actors_.begin(), actors_.end(), [&rope](const Ref<Rope>& actor) { return actor.Get() == &rope; });
}

// Cuts the rope's block out and moves the blocks behind it down. With blocks starting at 0, 10 and
// 15, releasing the 5 particles at 10 makes the last block start at 10.
void RopeSolver::ReleaseParticles(Rope& rope) {
  if (!rope.IsBuilt()) return;
  const int first = rope.SolverParticleIndex(0);
  const int count = rope.ParticleCount();
  particles_.erase(particles_.begin() + first, particles_.begin() + first + count);
  for (const Ref<Rope>& other : actors_) {
    if (other && other.Get() != &rope && other->IsBuilt() && other->SolverParticleIndex(0) > first) {
      other->SetParticleBlock(other->SolverParticleIndex(0) - count, other->ParticleCount());
    }
  }
  rope.SetParticleBlock(-1, 0);
}

void RopeSolver::RefreshActorTable() {
  // Refilled from nothing, so the table matches particles_ in size and no entry survives from an
  // earlier layout.
  particleActors_.assign(particles_.size(), Ref<Rope>());
  for (const Ref<Rope>& rope : actors_) {
    if (!rope || !rope->IsBuilt()) continue;
    const int first = rope->SolverParticleIndex(0);
    for (int i = 0; i < rope->ParticleCount(); ++i) particleActors_[static_cast<std::size_t>(first + i)] = rope;
  }
}

void RopeSolver::BuildWaitingRopes() {
  const std::vector<Ref<Rope>> ropes = actors_;
  for (const Ref<Rope>& rope : ropes) {
    if (rope && rope->WaitsForBuild()) rope->Build();
  }
}

Vec3 RopeSolver::Gravity() const {
  const PhysicsWorld* physics = PhysicsWorld::Find(GetWorld());
  return physics ? physics->Gravity() : kDefaultGravity;
}

}  // namespace engine

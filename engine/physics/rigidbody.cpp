/*
 * Connects the Rigidbody component to its Bullet body, which is reached through state_ and exists
 * only while the component is in a scene. OnEnable adds it, and OnDisable or the destructor
 * removes it. Without a state, getters return zero or false and pushes do nothing. Setters and
 * AddForce first pass ReadyToBePushed, which brings the body up to date and refuses kinematic
 * ones.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/bullet/bullet_math.h"
#include "engine/physics/bullet/physics_scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody::~Rigidbody() {
  if (state_) state_->scene->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) {
    physics->Scene().AddBody(*this);
  } else {
    Log::Error("rigid body on node '" + GetNode().Name() + "': the world has no PhysicsWorld; it stays out of physics");
  }
}

void Rigidbody::OnDisable() {
  if (state_) state_->scene->RemoveBody(*this);
}

bool Rigidbody::Refresh() const {
  if (!state_) return false;
  state_->scene->RefreshBody(*state_);
  return true;
}

// The push is counted even when it is refused. The callback may make the body non-kinematic, in
// which case this same push goes through, or may take it out of physics, so the state is refreshed
// and tested again afterwards.
bool Rigidbody::ReadyToBePushed() {
  ++pushes_;
  if (!Refresh()) return false;
  if (state_->kinematic && onPushedWhileKinematic) {
    onPushedWhileKinematic();
    if (!Refresh()) return false;
  }
  return !state_->kinematic;
}

Vec3 Rigidbody::Velocity() const {
  if (!Refresh()) return Vec3(0.0f);
  return FromBullet(state_->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
  if (!ReadyToBePushed()) return;
  btRigidBody& body = *state_->body;
  // The factor multiplies per axis, so a frozen axis stays still: (3, 4, 5) with factor (1, 0, 1)
  // becomes (3, 0, 5).
  body.setLinearVelocity(ToBullet(velocity) * body.getLinearFactor());
  body.activate();
}

Vec3 Rigidbody::AngularVelocity() const {
  if (!Refresh()) return Vec3(0.0f);
  return FromBullet(state_->scene->AngularVelocityOf(*state_));
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
  if (!ReadyToBePushed()) return;
  btRigidBody& body = *state_->body;
  body.setAngularVelocity(ToBullet(velocity) * body.getAngularFactor());
  body.activate();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (!ReadyToBePushed()) return;
  btRigidBody& body = *state_->body;
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides a force by the mass, so multiplying first cancels it: acceleration 3 on
      // mass 2 is applied as force 6.
      body.applyCentralForce(f * state_->mass);
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Written straight to the velocity so mass plays no part; the linear factor, which Bullet
      // applies itself for forces and impulses, must then be applied by hand.
      body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
      break;
  }
  body.activate();
}

// Moves the node and not the body; the simulation picks the move up when it next reads node
// placements.
void Rigidbody::MovePosition(const Vec3& position) { GetNode().SetPosition(position); }

bool Rigidbody::IsSleeping() const {
  if (!state_) return false;
  return state_->body->getActivationState() == ISLAND_SLEEPING && !state_->resting;
}

void Rigidbody::WakeUp() {
  ++pushes_;
  // The true forces activation, which Bullet otherwise skips for static and kinematic bodies.
  if (state_) state_->body->activate(true);
}

void Rigidbody::Sleep() {
  if (!Refresh() || state_->kinematic) return;
  btRigidBody& body = *state_->body;
  body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
  body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  body.clearForces();
  // Forced because the plain setter is ignored while a body has deactivation disabled. Velocities
  // and forces are cleared before this, so the body does not resume its old motion on waking.
  body.forceActivationState(ISLAND_SLEEPING);
}

}  // namespace engine

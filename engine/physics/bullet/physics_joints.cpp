// Joints: cone-twist constraints between the bodies of ragdoll parts, in
// the Bullet world only while their bodies allow.
#include <algorithm>
#include <cstring>

#include "engine/core/node.h"
#include "engine/physics/bullet/bullet_math.h"
#include "engine/physics/bullet/physics_scene.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// The joint's frame in its own body: x along the twist axis, z along the
// swing axis (made square to x), y the third axis.
Quat JointBasis(const Vec3& twistAxis, const Vec3& swingAxis) {
  Vec3 x = SafeNormalize(twistAxis);
  // A zero twist axis falls back to up, so the basis always has a usable x.
  if (x == Vec3(0.0f)) x = kUp;
  // Removes the part of the swing axis that lies along x. Twist (1, 0, 0) with swing (1, 1, 0)
  // gives z = (0, 1, 0) and y = (0, 0, -1).
  Vec3 z = SafeNormalize(swingAxis - x * glm::dot(swingAxis, x));
  // If the swing axis is zero or parallel to x, any perpendicular will do. Right is used unless x
  // nearly lies along it, where the cross product would vanish.
  if (z == Vec3(0.0f)) z = SafeNormalize(glm::cross(x, std::abs(x.x) < 0.9f ? kRight : kUp));
  const Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

// Compares bits rather than values, so a NaN limit equals itself and does not look changed at
// every sync.
bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Limits outside the range are clamped, so 200 degrees is treated as 180, or pi.
btScalar LimitRadians(float degrees) { return glm::radians(std::clamp(degrees, 0.0f, 180.0f)); }

}  // namespace

// Only registers the joint; its constraint is made in SyncJoint once the bodies allow it.
void PhysicsScene::AddJoint(CharacterJoint& joint) {
  if (joint.state_) return;
  auto state = std::make_unique<JointState>();
  state->scene = this;
  state->joint = &joint;
  state->order = ++nextJointOrder_;
  joint.state_ = state.get();
  joints_[state->order] = std::move(state);
  walks_.stale = true;
}

void PhysicsScene::RemoveJoint(CharacterJoint& joint) {
  JointState* state = joint.state_;
  if (!state || state->scene != this) return;
  DropConstraint(*state);
  // The linked body outlives this state, so its pointer to the parent is cleared before the state
  // is erased.
  if (state->linked) state->linked->jointedTo = nullptr;
  joint.state_ = nullptr;
  joints_.erase(state->order);
  walks_.stale = true;
}

void PhysicsScene::SyncJoints() {
  for (JointState* state : CurrentWalks().joints) SyncJoint(*state);
}

// Works out from scratch whether the joint should be in the solver and adds, rebuilds or drops its
// constraint to match. Repeated calls with nothing changed leave the constraint alone.
void PhysicsScene::SyncJoint(JointState& state) {
  CharacterJoint& joint = *state.joint;
  auto bodyOf = [this](const Rigidbody* rigidbody) -> BodyState* {
    BodyState* body = rigidbody ? rigidbody->state_ : nullptr;
    return body && body->scene == this ? body : nullptr;
  };
  const Rigidbody* other = joint.connectedBody.Get();
  BodyState* own = bodyOf(joint.GetNode().GetComponent<Rigidbody>());
  BodyState* parent = bodyOf(other);
  // Uses the bodies before the test for being in the world, so the link between them lasts even
  // while one is out of it.
  LinkArticulation(state, own, parent);
  BodyState* body = own && own->inWorld ? own : nullptr;
  BodyState* connected = parent && parent->inWorld ? parent : nullptr;
  // A joint made to a body that has since been destroyed stays out rather
  // than fall back to the world.
  const bool parentGone = !other && joint.hasRest_ && !joint.restToWorld_ && !joint.restBody_;
  // No other body means a joint to the world. If one is named but is not in this world, the joint
  // stays out, as does a joint from a body to itself.
  const bool present = body && !parentGone && (!other || connected) && body != connected;
  // At least one side must be dynamic, otherwise the solver would have nothing to move.
  const bool holds = present && (!body->kinematic || (connected && !connected->kinematic));
  // A suspended joint takes its rest pose when it would first hold, as a
  // joint in the solver does.
  if (holds) KeepRest(joint, *body, connected);
  const bool wanted = holds && !joint.suspended;
  // A constraint is tied to its two Bullet bodies for life, so a change of either means building a
  // new one.
  if (state.constraint && (!wanted || state.body != body || state.connected != connected)) DropConstraint(state);
  const bool built = wanted && !state.constraint;
  if (built) BuildConstraint(state, *body, connected);
  const Vec3 limits(joint.swingLimit1, joint.swingLimit2, joint.twistLimit);
  // Changed limits go into the existing constraint without a rebuild, while a new constraint needs
  // them set in any case.
  if (state.constraint && (built || !SameBits(limits, state.limitsSet))) {
    state.constraint->setLimit(LimitRadians(limits.x), LimitRadians(limits.y), LimitRadians(limits.z));
    state.limitsSet = limits;
  }
}

void PhysicsScene::LinkArticulation(JointState& state, BodyState* body, BodyState* connected) {
  if (state.linked && state.linked != body) state.linked->jointedTo = nullptr;
  state.linked = body;
  if (body) body->jointedTo = connected != body ? connected : nullptr;
}

btTransform PhysicsScene::JointFrameInBody(const CharacterJoint& joint) {
  // The Bullet body has no scale, so the node's scale is applied to the anchor.
  return ToBullet(joint.anchor * joint.GetNode().LossyScale(), JointBasis(joint.twistAxis, joint.swingAxis));
}

void PhysicsScene::KeepRest(CharacterJoint& joint, const BodyState& body, const BodyState* connected) {
  const bool toWorld = connected == nullptr;
  // A rest pose taken against the same partner is kept. A joint that is dropped and built again
  // therefore returns to its first pose instead of taking the current bent one as its rest.
  const bool restFits = joint.hasRest_ && joint.restToWorld_ == toWorld &&
                        (toWorld || joint.restBody_.Get() == connected->rigidbody);
  if (restFits) return;
  const btTransform connectedWorld = toWorld ? btTransform::getIdentity() : connected->body->getWorldTransform();
  // The joint frame as seen from the connected body. Without rotation, a connected body at height
  // 2, a body at 3 and an anchor at -0.5 give a rest height of 0.5.
  const btTransform rest = connectedWorld.inverse() * body.body->getWorldTransform() * JointFrameInBody(joint);
  joint.hasRest_ = true;
  joint.restToWorld_ = toWorld;
  joint.restBody_ = toWorld ? nullptr : connected->rigidbody;
  joint.restPosition_ = FromBullet(rest.getOrigin());
  joint.restRotation_ = FromBullet(rest.getRotation());
}

void PhysicsScene::BuildConstraint(JointState& state, BodyState& body, BodyState* connected) {
  CharacterJoint& joint = *state.joint;
  const btTransform inBody = JointFrameInBody(joint);
  const bool toWorld = connected == nullptr;
  // Bullet's shared fixed body stands at the origin, so a rest pose taken against the world fits
  // it unchanged.
  btRigidBody& anchorBody = toWorld ? btTypedConstraint::getFixedBody() : *connected->body;
  state.constraint = std::make_unique<btConeTwistConstraint>(
      anchorBody, *body.body, ToBullet(joint.restPosition_, joint.restRotation_), inBody);
  state.body = &body;
  state.connected = connected;
  // The flag turns off collisions between the two joined bodies, whose shapes would otherwise push
  // against the joint.
  world_->addConstraint(state.constraint.get(), true);
  body.body->activate(true);
  if (connected) connected->body->activate(true);
}

void PhysicsScene::DropConstraint(JointState& state) {
  if (!state.constraint) return;
  // The world holds a plain pointer to the constraint, so it must let go before the constraint is
  // freed. Both bodies are then woken to react to the lost support.
  world_->removeConstraint(state.constraint.get());
  state.constraint.reset();
  for (BodyState* body : {state.body, state.connected}) {
    if (body) body->body->activate(true);
  }
  state.body = nullptr;
  state.connected = nullptr;
}

// Clears each pointer to the body held by joints and other bodies, as RemoveBody is about to
// destroy it. The joints stay registered, and a later sync may build them again.
void PhysicsScene::DropJointsOf(const BodyState& body) {
  for (auto& [order, state] : joints_) {
    if (state->body == &body || state->connected == &body) DropConstraint(*state);
    if (state->linked == &body) state->linked = nullptr;
  }
  for (auto& [order, other] : bodies_) {
    if (other->jointedTo == &body) other->jointedTo = nullptr;
  }
}

}  // namespace engine

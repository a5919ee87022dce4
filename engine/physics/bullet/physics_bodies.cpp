// Rigid bodies: their Bullet bodies, compound shapes, mass, gravity and constraints.
#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/physics/bullet/bullet_math.h"
#include "engine/physics/bullet/bullet_shapes.h"
#include "engine/physics/bullet/physics_scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Bullet treats a mass of zero as static, so an authored mass of 0 is raised to 0.0001 to keep the
// body dynamic.
constexpr float kMinimumMass = 1e-4f;  // kg

// A factor of 0 freezes an axis and 1 leaves it free: with only the x flag set the result is (0,
// 1, 1).
btVector3 AxisFactors(int constraints, int xFlag, int yFlag, int zFlag) {
  return btVector3((constraints & xFlag) ? 0.0f : 1.0f, (constraints & yFlag) ? 0.0f : 1.0f,
                   (constraints & zFlag) ? 0.0f : 1.0f);
}

}  // namespace

// --- Bodies ---------------------------------------------------------------

void PhysicsScene::AddBody(Rigidbody& rigidbody) {
  if (rigidbody.state_) return;
  auto state = std::make_unique<BodyState>();
  state->scene = this;
  state->rigidbody = &rigidbody;
  state->order = ++nextBodyOrder_;
  // Mass 1 and the empty shape are placeholders; RebuildBody below sets the real ones before the
  // body joins the world.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &state->emptyShape);
  state->body = std::make_unique<btRigidBody>(info);
  state->body->setUserIndex(kBodyObject);
  state->body->setUserPointer(state.get());
  // Without this flag Bullet would overwrite the body's own gravity with the world's each time the
  // body is added.
  state->body->setFlags(state->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  const Node& node = rigidbody.GetNode();
  state->body->setWorldTransform(ToBullet(node.Position(), node.Rotation()));
  state->body->setInterpolationWorldTransform(state->body->getWorldTransform());
  state->writtenPosition = node.Position();
  state->writtenRotation = node.Rotation();
  state->mass = std::max(rigidbody.mass, kMinimumMass);
  state->kinematic = rigidbody.isKinematic;
  state->useGravity = rigidbody.useGravity;
  rigidbody.state_ = state.get();
  BodyState& ref = *state;
  bodies_[state->order] = std::move(state);
  walks_.stale = true;
  // The order matters: Bullet stores gravity as a force scaled by mass, so the mass set in
  // RebuildBody must come first. RefreshBody then finds mass and gravity up to date and is left
  // with the held flag and the constraints.
  RebuildBody(ref);
  ApplyGravity(ref);
  RefreshBody(ref);
  // Colliders below this node that were static or belonged to a body higher up.
  std::vector<ColliderState*> moving;
  for (auto& [order, collider] : colliders_) {
    const Node& colliderNode = collider->collider->GetNode();
    const bool below = &colliderNode == &node || colliderNode.IsChildOf(&node);
    if (below && collider->owner != &ref && OwnerFor(*collider->collider) == &ref) moving.push_back(collider.get());
  }
  for (ColliderState* collider : moving) {
    Detach(*collider, true);
    Attach(*collider);
  }
}

void PhysicsScene::RemoveBody(Rigidbody& rigidbody) {
  BodyState* state = rigidbody.state_;
  if (!state || state->scene != this) return;
  // Constraints refer to the Bullet body, so they go before it does. The body is then pointed back
  // at its empty shape before the compound is freed.
  DropJointsOf(*state);
  RemoveBodyFromWorld(*state);
  state->body->setCollisionShape(&state->emptyShape);
  state->compound.reset();
  rigidbody.state_ = nullptr;
  // Copied, because the body state with its lists is destroyed before the colliders are attached
  // again.
  std::vector<ColliderState*> moving = state->parts;
  moving.insert(moving.end(), state->triggers.begin(), state->triggers.end());
  for (ColliderState* collider : moving) Detach(*collider, false);
  bodies_.erase(state->order);
  walks_.stale = true;
  // Puts solid parts and triggers back into one sequence by creation, so they are attached again
  // in that order.
  std::sort(moving.begin(), moving.end(), [](auto* a, auto* b) { return a->order < b->order; });
  for (ColliderState* collider : moving) Attach(*collider);
}

// Builds the compound shape afresh from the body's parts. The body is out of the world meanwhile,
// and goes back only after its mass and inertia fit the new shape.
void PhysicsScene::RebuildBody(BodyState& body) {
  RemoveBodyFromWorld(body);
  // Kept until the function returns, so the Bullet body is never left pointing at a freed shape.
  std::unique_ptr<btCompoundShape> old = std::move(body.compound);
  const Node& node = body.rigidbody->GetNode();
  if (body.parts.empty()) {
    body.body->setCollisionShape(&body.emptyShape);
  } else {
    body.compound = std::make_unique<btCompoundShape>();
    for (std::size_t i = 0; i < body.parts.size(); ++i) {
      ColliderState& part = *body.parts[i];
      part.childIndex = static_cast<int>(i);
      // The compound only borrows the child shapes; each collider state still owns its own and
      // must outlive its place here. Children are added in the order of parts, so childIndex
      // equals the index in that list.
      body.compound->addChildShape(PartPlacement(part.geometry, node), part.shape.get());
      part.placedOnBodyNode = false;  // checked again at the next sync
    }
    body.body->setCollisionShape(body.compound.get());
  }
  ApplyMass(body);
  AddBodyToWorld(body);
}

void PhysicsScene::ApplyMass(BodyState& body) {
  btRigidBody& rb = *body.body;
  if (body.kinematic) {
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    rb.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rb.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    // Bullet derives a kinematic body's velocity from the change since this transform, so a stale
    // one would show up as a sudden jump in speed.
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    // With no parts the inertia stays zero, which Bullet takes as infinite: such a body can move
    // but torques do not turn it.
    if (body.compound) body.compound->calculateLocalInertia(body.mass, inertia);
    rb.setMassProps(body.mass, inertia);
    // The state has to be forced, since Bullet's plain setter will not leave DISABLE_DEACTIVATION,
    // which a formerly kinematic body still has.
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0.0f);
  }
  rb.updateInertiaTensor();
}

void PhysicsScene::AddBodyToWorld(BodyState& body) {
  if (body.inWorld) return;
  // The groups are given explicitly because Bullet's default would put kinematic bodies in the
  // static group, which is masked off from other static objects.
  world_->addRigidBody(body.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  body.inWorld = true;
  // Remembers how the body was entered. RefreshBody changes the kinematic flag before taking the
  // body out, so removal cannot rely on that flag to know whether it is in dynamicBodies_.
  body.countedDynamic = !body.kinematic;
  if (body.countedDynamic) dynamicBodies_.push_back(&body);
}

void PhysicsScene::ApplyGravity(BodyState& body) {
  const bool pulled = body.useGravity && !body.kinematic;
  body.body->setGravity(pulled ? ToBullet(gravity_) : btVector3(0.0f, 0.0f, 0.0f));
  // A sleeping body would not respond to the new gravity until something else woke it.
  body.body->activate();
}

void PhysicsScene::RemoveBodyFromWorld(BodyState& body) {
  if (!body.inWorld) return;
  if (body.resting) StopResting(body);
  world_->removeRigidBody(body.body.get());
  body.inWorld = false;
  if (body.countedDynamic) {
    // The last entry fills the gap, so removing A from A, B, C leaves C, B. The order of the list
    // means nothing.
    auto it = std::find(dynamicBodies_.begin(), dynamicBodies_.end(), &body);
    *it = dynamicBodies_.back();
    dynamicBodies_.pop_back();
  }
  body.countedDynamic = false;
}

// Brings the Bullet body in line with the authored fields, touching only what changed, so an
// unchanged body is not woken.
void PhysicsScene::RefreshBody(BodyState& body) {
  const Rigidbody& authored = *body.rigidbody;
  btRigidBody& rb = *body.body;
  if (body.resting && (!authored.outOfReach || !authored.isKinematic)) StopResting(body);
  const float mass = std::max(authored.mass, kMinimumMass);
  const bool massChanged = mass != body.mass || authored.isKinematic != body.kinematic;
  if (massChanged) {
    body.mass = mass;
    body.kinematic = authored.isKinematic;
    // Bullet sorts static, kinematic and dynamic bodies when they join the world.
    RemoveBodyFromWorld(body);
    ApplyMass(body);
    AddBodyToWorld(body);
  }
  body.held = authored.heldInPlace && !body.kinematic;
  // A new mass needs gravity set again even if useGravity is the same, because the stored force
  // belongs to the old mass, or is zero if the body was kinematic.
  if (massChanged || authored.useGravity != body.useGravity) {
    body.useGravity = authored.useGravity;
    ApplyGravity(body);
  }
  if (authored.constraints != body.constraints) {
    body.constraints = authored.constraints;
    const btVector3 linear = AxisFactors(body.constraints, kFreezePositionX, kFreezePositionY, kFreezePositionZ);
    rb.setLinearFactor(linear);
    rb.setAngularFactor(AxisFactors(body.constraints, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
    // The factor limits only forces and impulses, so speed already present on a frozen axis must
    // be removed: (3, -2, 1) with y frozen becomes (3, 0, 1).
    rb.setLinearVelocity(rb.getLinearVelocity() * linear);
    rb.activate();
  }
}

// Lets Bullet treat a kinematic body as asleep while its velocity is still kept up here. The time
// must not be zero, as it divides the distance moved.
void PhysicsScene::Rest(BodyState& body, float seconds) {
  btRigidBody& rb = *body.body;
  if (!body.resting) {
    body.resting = true;
    rb.forceActivationState(ISLAND_SLEEPING);
    // Asleep, its bounds are no longer brought up to date by the step.
    world_->updateSingleAabb(&rb);
  }
  // As btRigidBody::saveKinematicState: the velocity over the step from
  // where the body was at the last step, which is kept.
  body.restingFrom = rb.getInterpolationWorldTransform();
  body.restingSeconds = seconds;
  // A move of 0.1 units in 0.02 seconds gives 5 units per second. The present transform is stored
  // afterwards as the start of the next call's move.
  rb.setLinearVelocity((rb.getWorldTransform().getOrigin() - body.restingFrom.getOrigin()) / seconds);
  rb.setInterpolationWorldTransform(rb.getWorldTransform());
}

void PhysicsScene::StopResting(BodyState& body) {
  btRigidBody& rb = *body.body;
  // Must come before resting is cleared, since AngularVelocityOf works the spin out from the
  // stored transforms only while the flag is set.
  rb.setAngularVelocity(AngularVelocityOf(body));
  body.resting = false;
  if (body.kinematic) rb.forceActivationState(DISABLE_DEACTIVATION);
}

// For a resting body the spin is worked out on demand from the last two placements, because Rest
// updates only the linear velocity.
btVector3 PhysicsScene::AngularVelocityOf(const BodyState& body) const {
  const btRigidBody& rb = *body.body;
  if (!body.resting) return rb.getAngularVelocity();
  btVector3 linear;
  btVector3 angular;
  btTransformUtil::calculateVelocity(body.restingFrom, rb.getInterpolationWorldTransform(), body.restingSeconds, linear,
                                     angular);
  return angular;
}

}  // namespace engine

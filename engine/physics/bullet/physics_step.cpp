// Each physics step: node placements and authored fields into Bullet, the
// simulation, dynamic bodies back to their nodes, then the contacts.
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

// Compound child placements closer than this are left alone, so that
// rounding alone never rebuilds anything. World units (and quaternion units).
constexpr float kPlacementTolerance = 1e-5f;

// Centre and rotation are left out on purpose: a shape that differs only in those can be moved,
// without making a new Bullet shape.
bool SameDimensions(const ShapeGeometry& a, const ShapeGeometry& b) {
  return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
         a.halfSegment == b.halfSegment && a.axis == b.axis;
}

// A quaternion and its negative are the same rotation, so the smaller of the difference and the
// sum is what counts. Both lengths are squared, hence the squared tolerance.
bool Near(const btTransform& a, const btTransform& b) {
  const float tolerance2 = kPlacementTolerance * kPlacementTolerance;
  const btQuaternion qa = a.getRotation();
  const btQuaternion qb = b.getRotation();
  const float rotation2 = std::min((qa - qb).length2(), (qa + qb).length2());
  return (a.getOrigin() - b.getOrigin()).length2() <= tolerance2 && rotation2 <= tolerance2;
}

// Bullet damps v *= (1 - d)^dt; this d gives v *= 1 / (1 + drag * dt).
float BulletDamping(float drag, float seconds) {
  // With drag 2 and a step of 0.5 the result is 1 - 2^-2 = 0.75; Bullet then scales the velocity
  // by 0.25^0.5 = 0.5, which is 1 / (1 + 2 * 0.5).
  if (drag <= 0.0f || seconds <= 0.0f) return 0.0f;
  return 1.0f - std::pow(1.0f + drag * seconds, -1.0f / seconds);
}

}  // namespace

// --- Each step ------------------------------------------------------------

void PhysicsScene::SyncFreshColliders() {
  // An index whose collider is no longer in the map is skipped. The list is not emptied here but
  // in SyncFromNodes.
  for (std::uint64_t order : fresh_) {
    auto it = colliders_.find(order);
    if (it != colliders_.end()) SyncCollider(*it->second);
  }
}

void PhysicsScene::SyncFromNodes(bool stepFollows) {
  boundsUpdatedByStep_ = stepFollows;
  // Every collider is synced below, so none needs the extra sync before a query any more.
  fresh_.clear();
  // Syncing adds and removes no body, collider or joint.
  const Walks& walks = CurrentWalks();
  for (BodyState* body : walks.bodies) SyncBody(*body);
  for (ColliderState* state : walks.colliders) SyncCollider(*state);
  SyncJoints();
  boundsUpdatedByStep_ = false;
}

// The lists hold bare pointers into the maps' entries, so whatever adds or removes an entry must
// set `stale`, or a walk would miss the new one or follow a dangling pointer.
const PhysicsScene::Walks& PhysicsScene::CurrentWalks() {
  if (!walks_.stale) return walks_;
  walks_.bodies.clear();
  for (auto& [order, body] : bodies_) walks_.bodies.push_back(body.get());
  walks_.colliders.clear();
  for (auto& [order, state] : colliders_) walks_.colliders.push_back(state.get());
  walks_.joints.clear();
  for (auto& [order, joint] : joints_) walks_.joints.push_back(joint.get());
  walks_.stale = false;
  return walks_;
}

bool PhysicsScene::PlacementKept(const ColliderState& state) {
  const Collider& collider = *state.collider;
  return state.placedOnBodyNode && &collider.GetNode() == &state.owner->rigidbody->GetNode() &&
         collider.center == state.placedCenter && collider.nodeScale_ == state.placedScale;
}

void PhysicsScene::RememberPlacement(ColliderState& state) {
  const Collider& collider = *state.collider;
  state.placedOnBodyNode = &collider.GetNode() == &state.owner->rigidbody->GetNode();
  state.placedCenter = collider.center;
  state.placedScale = collider.nodeScale_;
}

void PhysicsScene::UpdateBounds(btCollisionObject& object) {
  // The step updates the bounds of every awake object; those of static
  // colliders and of bodies asleep or resting only when they move, here.
  if (!boundsUpdatedByStep_ || !object.isActive()) world_->updateSingleAabb(&object);
}

void PhysicsScene::SyncBody(BodyState& body) {
  RefreshBody(body);
  const Node& node = body.rigidbody->GetNode();
  const Vec3 position = node.Position();
  const Quat rotation = node.Rotation();
  btRigidBody& rb = *body.body;
  // WriteBack clears placedFromNode, so a body that has just turned from dynamic to kinematic is
  // placed from its node once, even if the node has not moved since.
  if (body.kinematic) {
    // A kinematic body standing still keeps the placement it was given.
    if (body.placedFromNode && position == body.writtenPosition && rotation == body.writtenRotation) return;
    rb.setWorldTransform(ToBullet(position, rotation));
    body.placedFromNode = true;
  } else if (position != body.writtenPosition || rotation != body.writtenRotation) {
    // Code moved the node of a simulated body. The interpolation transform is set too, so that
    // Bullet keeps no trace of the old place, and the body is woken to be simulated from the new
    // one.
    rb.setWorldTransform(ToBullet(position, rotation));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.activate(true);
  } else {
    return;
  }
  body.writtenPosition = position;
  body.writtenRotation = rotation;
  if (body.inWorld) UpdateBounds(rb);
}

void PhysicsScene::SyncCollider(ColliderState& state) {
  Collider& collider = *state.collider;
  // The flag decides whether a collider on a body is a child of the compound shape or has a Bullet
  // object of its own, so it is taken out and put in again rather than updated.
  if (collider.isTrigger != state.trigger) {
    Detach(state, true);
    Attach(state);
    return;
  }
  const ShapeGeometry geometry = collider.WorldGeometry();
  const int layer = collider.GetNode().Layer();
  if (layer != state.layer) {
    state.layer = layer;
    if (btCollisionObject* object = ObjectOf(state)) ForgetPairsOf(object);
  }
  if (geometry == state.geometry) return;
  const bool reshaped = !SameDimensions(geometry, state.geometry);
  state.geometry = geometry;
  if (state.IsPart()) {
    BodyState& owner = *state.owner;
    if (reshaped) {
      // The old shape must outlive RebuildBody, as the compound still points to it until then.
      std::unique_ptr<btCollisionShape> old = std::move(state.shape);
      state.shape = MakeShape(geometry);
      state.shape->setUserPointer(&state);
      RebuildBody(owner);
      return;
    }
    // When the whole body moves, its parts' world geometry changes but their places in the
    // compound do not; this skips working them out again.
    if (PlacementKept(state)) return;
    const btTransform placement = PartPlacement(geometry, owner.rigidbody->GetNode());
    if (!Near(placement, owner.compound->getChildTransform(state.childIndex))) {
      owner.compound->updateChildTransform(state.childIndex, placement);
      if (owner.inWorld) UpdateBounds(*owner.body);
    }
    // Also done when the child was near enough to be left alone, so that the next sync can take
    // the short way above.
    RememberPlacement(state);
    return;
  }
  btCollisionObject& object = *state.object;
  if (reshaped) {
    // Taken out of the world first, since Bullet's cached pairs and contacts were made for the old
    // shape. `old` keeps that shape alive until the object points to the new one.
    world_->removeCollisionObject(&object);
    std::unique_ptr<btCollisionShape> old = std::move(state.shape);
    state.shape = MakeShape(geometry);
    state.shape->setUserPointer(&state);
    object.setCollisionShape(state.shape.get());
    object.setWorldTransform(ToBullet(geometry.center, geometry.rotation));
    const bool follows = state.owner != nullptr;
    // Parts of a body returned above, so an object with an owner here is a trigger riding on it.
    // An object without one is static, and its mask leaves out other static objects.
    world_->addCollisionObject(&object,
                               follows ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter,
                               follows ? btBroadphaseProxy::AllFilter
                                       : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    world_->updateSingleAabb(&object);
    WakeBodiesTouching(state);
    return;
  }
  object.setWorldTransform(ToBullet(geometry.center, geometry.rotation));
  UpdateBounds(object);
  WakeBodiesTouching(state);
}

// The pairs themselves stay in the cache; what goes is their collision algorithms and contacts,
// which Bullet makes afresh when it next handles the pairs. An object outside the world has no
// broadphase handle and no pairs.
void PhysicsScene::ForgetPairsOf(btCollisionObject* object) {
  if (object && object->getBroadphaseHandle()) {
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(), dispatcher_.get());
  }
}

void PhysicsScene::Step(float seconds) {
  // Written this way round so that a NaN is turned away along with zero and negative lengths.
  if (!(seconds > 0.0f)) return;
  SyncFromNodes(true);
  std::vector<BodyState*> moving;
  for (BodyState* body : CurrentWalks().bodies) {
    btRigidBody& rb = *body->body;
    body->velocityBeforeStep = FromBullet(rb.getLinearVelocity());
    const Rigidbody& authored = *body->rigidbody;
    // The powers are worked out again only after a change. dampedSeconds starts at -1, which no
    // step length equals, so the first step always sets the damping.
    if (authored.drag != body->dampedDrag || authored.angularDrag != body->dampedAngularDrag ||
        seconds != body->dampedSeconds) {
      body->dampedDrag = authored.drag;
      body->dampedAngularDrag = authored.angularDrag;
      body->dampedSeconds = seconds;
      rb.setDamping(BulletDamping(authored.drag, seconds), BulletDamping(authored.angularDrag, seconds));
    }
    // Chosen before the simulation, so a body that falls asleep during this step still has its
    // last movement written back.
    if (!body->kinematic && body->inWorld && rb.isActive()) moving.push_back(body);
    if (body->kinematic && body->inWorld && authored.outOfReach) Rest(*body, seconds);
    // A trigger riding on a body asleep sleeps too, so that Bullet skips its
    // pairs with other sleeping and static objects: nothing in them moves.
    // One riding on a resting kinematic body stays awake: the body moves.
    if (body->inWorld) {
      for (ColliderState* trigger : body->triggers) {
        const bool awake = rb.isActive() || body->resting;
        // Forced, because Bullet's plain setActivationState ignores a change away from
        // DISABLE_DEACTIVATION.
        trigger->object->forceActivationState(awake ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
      }
    }
  }
  // With the fixed step equal to the time passed, Bullet runs exactly one substep of the full
  // length and carries no remainder into the next call.
  world_->stepSimulation(seconds, 1, seconds);
  for (BodyState* body : moving) WriteBack(*body);
  contacts_.Collect(*dispatcher_);
}

void PhysicsScene::WriteBack(BodyState& body) {
  btRigidBody& rb = *body.body;
  Node& node = body.rigidbody->GetNode();
  node.SetPosition(FromBullet(rb.getWorldTransform().getOrigin()));
  node.SetRotation(glm::normalize(FromBullet(rb.getWorldTransform().getRotation())));
  body.placedFromNode = false;
  // Read back from the node instead of taken from Bullet: SyncBody compares exactly, and any
  // rounding in the node would otherwise look like code having moved it.
  body.writtenPosition = node.Position();
  body.writtenRotation = node.Rotation();
  world_->updateSingleAabb(&rb);
  // With the stored geometry up to date, the next SyncCollider finds nothing changed and returns
  // early. Triggers are not in the compound, so their own objects must be moved here as well.
  for (ColliderState* part : body.parts) part->geometry = part->collider->WorldGeometry();
  for (ColliderState* trigger : body.triggers) {
    trigger->geometry = trigger->collider->WorldGeometry();
    trigger->object->setWorldTransform(ToBullet(trigger->geometry.center, trigger->geometry.rotation));
    world_->updateSingleAabb(trigger->object.get());
  }
}

}  // namespace engine

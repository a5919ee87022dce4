#include "engine/physics/bullet/physics_scene.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/physics/bullet/bullet_math.h"
#include "engine/physics/bullet/bullet_shapes.h"
#include "engine/physics/bullet/dynamics_world.h"
#include "engine/physics/bullet/physics_filter.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Calls `visit` with each collider of a Bullet object: its own, or a body's parts.
template <typename Visit>
void ForEachColliderOf(const btCollisionObject* object, Visit&& visit) {
  if (object->getUserIndex() == kColliderObject) {
    visit(*static_cast<const ColliderState*>(object->getUserPointer()));
  } else if (object->getUserIndex() == kBodyObject) {
    for (const ColliderState* part : static_cast<const BodyState*>(object->getUserPointer())->parts) visit(*part);
  }
}

void Erase(std::vector<ColliderState*>& list, const ColliderState* state) {
  list.erase(std::remove(list.begin(), list.end(), state), list.end());
}


// Passes of the constraint solver over a step's contacts and joints.
// Bullet's 10 cost a fifth of a step with a limp ragdoll or two awake;
// 6, as engines for games commonly take, keep the joints of a body
// thrown by a kill together and let it settle and sleep as before.
constexpr int kSolverIterations = 6;

// Bullet's default pools hold 4096 contact manifolds and as many collision
// algorithms: megabytes whose free lists are written out page by page when
// the world is made, which cost a short headless run more time in page
// faults than its level's whole load. A level keeps a few hundred pairs at
// most; past its pool Bullet takes its memory from the heap.
btDefaultCollisionConstructionInfo CollisionPools() {
  constexpr int kPooled = 256;
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPooled;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPooled;
  return info;
}

}  // namespace

PhysicsScene::PhysicsScene()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(CollisionPools())),
      dispatcher_(std::make_unique<FilteringDispatcher>(configuration_.get(), *this)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             configuration_.get())) {
  InstallChildShapeFilter();
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter_);
  world_->setGravity(ToBullet(gravity_));
  // Bullet updates the bounds of awake objects only: the static colliders
  // and the sleeping and resting bodies, most of a level, get theirs when
  // they are moved (UpdateBounds), and stay in the broadphase's tree of
  // fixed objects.
  world_->setForceUpdateAllAabbs(false);
  world_->getSolverInfo().m_numIterations = kSolverIterations;
}

PhysicsScene::~PhysicsScene() {
  for (auto& [order, joint] : joints_) {
    DropConstraint(*joint);
    if (joint->joint) joint->joint->state_ = nullptr;
  }
  for (auto& [order, body] : bodies_) {
    if (body->inWorld) world_->removeRigidBody(body->body.get());
    if (body->rigidbody) body->rigidbody->state_ = nullptr;
  }
  for (auto& [order, state] : colliders_) {
    if (state->object) world_->removeCollisionObject(state->object.get());
    if (state->collider) state->collider->state_ = nullptr;
  }
}

void PhysicsScene::SetLayers(const LayerMatrix& layers) {
  layers_ = layers;
  for (int i = 0; i < world_->getNumCollisionObjects(); ++i) ForgetPairsOf(world_->getCollisionObjectArray()[i]);
}

Vec3 PhysicsScene::Gravity() const { return gravity_; }

void PhysicsScene::SetGravity(const Vec3& gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBullet(gravity));
  for (auto& [order, body] : bodies_) ApplyGravity(*body);
}

// --- Colliders ------------------------------------------------------------

void PhysicsScene::AddCollider(Collider& collider) {
  if (collider.state_) return;
  auto state = std::make_unique<ColliderState>();
  state->scene = this;
  state->collider = &collider;
  state->order = collider.CreationIndex();
  collider.state_ = state.get();
  ColliderState& ref = *state;
  colliders_[state->order] = std::move(state);
  walks_.stale = true;
  fresh_.push_back(ref.order);
  Attach(ref);
}

void PhysicsScene::RemoveCollider(Collider& collider) {
  ColliderState* state = collider.state_;
  if (!state || state->scene != this) return;
  Detach(*state, true);
  collider.state_ = nullptr;
  colliders_.erase(state->order);
  walks_.stale = true;
}

BodyState* PhysicsScene::OwnerFor(const Collider& collider) const {
  for (const Node* node = &collider.GetNode(); node; node = node->Parent()) {
    const Rigidbody* body = node->GetComponent<Rigidbody>();
    if (body && body->state_ && body->state_->scene == this) return body->state_;
  }
  return nullptr;
}

btCollisionObject* PhysicsScene::ObjectOf(const ColliderState& state) const {
  if (state.object) return state.object.get();
  return state.owner ? state.owner->body.get() : nullptr;
}

void PhysicsScene::Attach(ColliderState& state) {
  Collider& collider = *state.collider;
  state.geometry = collider.WorldGeometry();
  state.layer = collider.GetNode().Layer();
  state.trigger = collider.isTrigger;
  state.shape = MakeShape(state.geometry);
  state.shape->setUserPointer(&state);
  state.owner = OwnerFor(collider);
  if (state.IsPart()) {
    auto& parts = state.owner->parts;
    parts.push_back(&state);
    std::sort(parts.begin(), parts.end(), [](auto* a, auto* b) { return a->order < b->order; });
    RebuildBody(*state.owner);
    return;
  }
  state.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *state.object;
  object.setCollisionShape(state.shape.get());
  object.setWorldTransform(ToBullet(state.geometry.center, state.geometry.rotation));
  object.setUserIndex(kColliderObject);
  object.setUserPointer(&state);
  int flags = state.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  int group = btBroadphaseProxy::StaticFilter;
  int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
  if (state.owner) {
    // A trigger moving with a body: it follows the body and meets static colliders too.
    state.owner->triggers.push_back(&state);
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    object.setActivationState(DISABLE_DEACTIVATION);
    group = btBroadphaseProxy::DefaultFilter;
    mask = btBroadphaseProxy::AllFilter;
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    // A static trigger stays awake, so that it meets resting kinematic
    // bodies (a posed ragdoll walking into it), which Bullet would skip as
    // a pair of two sleepers.
    object.setActivationState(state.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  }
  object.setCollisionFlags(flags);
  world_->addCollisionObject(&object, group, mask);
  // Bounds with the contact margin, as the step gives an awake object.
  world_->updateSingleAabb(&object);
}

void PhysicsScene::Detach(ColliderState& state, bool rebuildOwner) {
  contacts_.Forget(state.order);
  if (state.object) {
    btVector3 low, high;
    state.object->getCollisionShape()->getAabb(state.object->getWorldTransform(), low, high);
    world_->removeCollisionObject(state.object.get());
    state.object.reset();
    WakeBodiesTouching(low, high);
  }
  if (BodyState* owner = state.owner) {
    const bool part = state.IsPart();
    Erase(part ? owner->parts : owner->triggers, &state);
    state.owner = nullptr;
    if (part && rebuildOwner) RebuildBody(*owner);
  }
  state.childIndex = -1;
  state.shape.reset();
}

void PhysicsScene::WakeBodiesTouching(const btVector3& low, const btVector3& high) {
  const btVector3 margin(0.05f, 0.05f, 0.05f);
  // Only the dynamic bodies in the world can sleep: their list is short,
  // where the world's objects are every wall and floor of the level, and
  // this runs at every step a static collider moves.
  for (BodyState* state : dynamicBodies_) {
    btRigidBody& body = *state->body;
    if (body.isStaticOrKinematicObject() || body.isActive()) continue;
    btVector3 bodyLow, bodyHigh;
    body.getAabb(bodyLow, bodyHigh);
    if (TestAabbAgainstAabb2(bodyLow, bodyHigh, low - margin, high + margin)) body.activate(true);
  }
}

void PhysicsScene::WakeBodiesTouching(const ColliderState& state) {
  if (state.owner || state.trigger || !state.object) return;
  btVector3 low, high;
  state.object->getCollisionShape()->getAabb(state.object->getWorldTransform(), low, high);
  WakeBodiesTouching(low, high);
}

ColliderState* PhysicsScene::ColliderOf(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == kColliderObject) return static_cast<ColliderState*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  const auto* body = static_cast<const BodyState*>(object->getUserPointer());
  if (childIndex < 0 || childIndex >= static_cast<int>(body->parts.size())) return nullptr;
  return body->parts[static_cast<std::size_t>(childIndex)];
}

bool PhysicsScene::MayInteract(const btCollisionObject* a, const btCollisionObject* b) const {
  // Most pairs are of two rigid bodies (ragdoll parts side by side): they
  // interact when they are two, one of them is dynamic and no joint links
  // them (its constraint, out of the world while the joint is suspended,
  // does not keep them apart).
  if (a->getUserIndex() == kBodyObject && b->getUserIndex() == kBodyObject) {
    const auto* first = static_cast<const BodyState*>(a->getUserPointer());
    const auto* second = static_cast<const BodyState*>(b->getUserPointer());
    const bool jointed = first->jointedTo == second || second->jointedTo == first;
    return first != second && !jointed && (first->Free() || second->Free());
  }
  struct Side {
    const ColliderState* single = nullptr;
    const BodyState* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
  };
  auto sideOf = [](const btCollisionObject* object) {
    Side side;
    if (object->getUserIndex() == kColliderObject) {
      side.single = static_cast<const ColliderState*>(object->getUserPointer());
      side.body = side.single->owner;
      side.trigger = side.single->trigger;
    } else if (object->getUserIndex() == kBodyObject) {
      side.body = static_cast<const BodyState*>(object->getUserPointer());
      side.dynamic = side.body->Free();
    }
    return side;
  };
  const Side first = sideOf(a);
  const Side second = sideOf(b);
  if (!first.body && !second.body) return false;
  if (first.body == second.body) return false;
  // A trigger moving with an articulated body does not meet that body's
  // own parts: a ragdoll's hit volume always overlaps its limbs.
  if (first.trigger != second.trigger && first.body && second.body &&
      ArticulationRoot(first.body) == ArticulationRoot(second.body)) {
    return false;
  }
  if (!first.trigger && !second.trigger && !first.dynamic && !second.dynamic) return false;
  // A trigger carried by a kinematic body meets what moves and other
  // triggers, never a static collider, just as the kinematic body's own
  // colliders do not: a standing ragdoll's hit volume rests on the floor.
  auto carriedByKinematic = [](const Side& side) { return side.trigger && side.body && side.body->kinematic; };
  auto staticSolid = [](const Side& side) { return side.single && !side.body && !side.trigger; };
  if ((carriedByKinematic(first) && staticSolid(second)) || (carriedByKinematic(second) && staticSolid(first))) {
    return false;
  }
  if (first.single && second.single) {
    return layers_.Collide(first.single->collider->GetNode().Layer(), second.single->collider->GetNode().Layer());
  }
  return true;
}

bool PhysicsScene::MayEverInteract(const btCollisionObject* a, const btCollisionObject* b) {
  auto kinematicBody = [](const btCollisionObject* object) {
    return object->getUserIndex() == kBodyObject && static_cast<const BodyState*>(object->getUserPointer())->kinematic;
  };
  auto staticSolid = [](const btCollisionObject* object) {
    if (object->getUserIndex() != kColliderObject) return false;
    const auto* state = static_cast<const ColliderState*>(object->getUserPointer());
    return !state->owner && !state->trigger;
  };
  if (kinematicBody(a) && (kinematicBody(b) || staticSolid(b))) return false;
  if (kinematicBody(b) && staticSolid(a)) return false;
  return true;
}

const BodyState* PhysicsScene::ArticulationRoot(const BodyState* body) {
  // Bounded, so that joints made into a loop cannot hang the step.
  constexpr int kDeepestChain = 64;
  for (int i = 0; i < kDeepestChain && body->jointedTo; ++i) body = body->jointedTo;
  return body;
}

bool PhysicsScene::PassThrough(const btCollisionObject* a, const btCollisionObject* b) const {
  // Asked for every touching pair each step, so it allocates nothing.
  bool meet = false;
  bool pass = true;
  ForEachColliderOf(a, [&](const ColliderState& x) {
    ForEachColliderOf(b, [&](const ColliderState& y) {
      meet = true;
      pass = pass && layers_.PassThrough(x.collider->GetNode().Layer(), y.collider->GetNode().Layer());
    });
  });
  return meet && pass;
}

}  // namespace engine

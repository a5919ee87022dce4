#include "engine/physics/bullet/physics_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/physics/bullet/bullet_math.h"
#include "engine/physics/bullet/physics_filter.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

constexpr float kMinimumMass = 1e-4f;  // kg
// Compound child placements closer than this are left alone, so that
// rounding alone never rebuilds anything. World units (and quaternion units).
constexpr float kPlacementTolerance = 1e-5f;

std::unique_ptr<btCollisionShape> MakeShape(const ShapeGeometry& geometry) {
  switch (geometry.kind) {
    case ShapeKind::Box:
      return std::make_unique<btBoxShape>(ToBullet(geometry.halfExtents));
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(geometry.radius);
    case ShapeKind::Capsule:
      if (geometry.halfSegment <= 0.0f) return std::make_unique<btSphereShape>(geometry.radius);
      if (geometry.axis == 0) return std::make_unique<btCapsuleShapeX>(geometry.radius, 2.0f * geometry.halfSegment);
      if (geometry.axis == 2) return std::make_unique<btCapsuleShapeZ>(geometry.radius, 2.0f * geometry.halfSegment);
      return std::make_unique<btCapsuleShape>(geometry.radius, 2.0f * geometry.halfSegment);
  }
  return nullptr;
}

bool SameDimensions(const ShapeGeometry& a, const ShapeGeometry& b) {
  return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
         a.halfSegment == b.halfSegment && a.axis == b.axis;
}

bool Near(const btTransform& a, const btTransform& b) {
  const float tolerance2 = kPlacementTolerance * kPlacementTolerance;
  const btQuaternion qa = a.getRotation();
  const btQuaternion qb = b.getRotation();
  const float rotation2 = std::min((qa - qb).length2(), (qa + qb).length2());
  return (a.getOrigin() - b.getOrigin()).length2() <= tolerance2 && rotation2 <= tolerance2;
}

btTransform PartPlacement(const ShapeGeometry& geometry, const Node& bodyNode) {
  const Quat toBody = glm::conjugate(bodyNode.Rotation());
  return ToBullet(toBody * (geometry.center - bodyNode.Position()), glm::normalize(toBody * geometry.rotation));
}

btVector3 AxisFactors(int constraints, int xFlag, int yFlag, int zFlag) {
  return btVector3((constraints & xFlag) ? 0.0f : 1.0f, (constraints & yFlag) ? 0.0f : 1.0f,
                   (constraints & zFlag) ? 0.0f : 1.0f);
}

// Bullet damps v *= (1 - d)^dt; this d gives v *= 1 / (1 + drag * dt).
float BulletDamping(float drag, float seconds) {
  if (drag <= 0.0f || seconds <= 0.0f) return 0.0f;
  return 1.0f - std::pow(1.0f + drag * seconds, -1.0f / seconds);
}

void Erase(std::vector<ColliderState*>& list, const ColliderState* state) {
  list.erase(std::remove(list.begin(), list.end(), state), list.end());
}

}  // namespace

PhysicsScene::PhysicsScene()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<FilteringDispatcher>(configuration_.get(), *this)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
  InstallChildShapeFilter();
  world_->setGravity(ToBullet(gravity_));
}

PhysicsScene::~PhysicsScene() {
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
  fresh_.push_back(ref.order);
  Attach(ref);
}

void PhysicsScene::RemoveCollider(Collider& collider) {
  ColliderState* state = collider.state_;
  if (!state || state->scene != this) return;
  Detach(*state, true);
  collider.state_ = nullptr;
  colliders_.erase(state->order);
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
    object.setActivationState(ISLAND_SLEEPING);
  }
  object.setCollisionFlags(flags);
  world_->addCollisionObject(&object, group, mask);
}

void PhysicsScene::Detach(ColliderState& state, bool rebuildOwner) {
  contacts_.Forget(state.order);
  if (state.object) {
    world_->removeCollisionObject(state.object.get());
    state.object.reset();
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

// --- Bodies ---------------------------------------------------------------

void PhysicsScene::AddBody(Rigidbody& rigidbody) {
  if (rigidbody.state_) return;
  auto state = std::make_unique<BodyState>();
  state->scene = this;
  state->rigidbody = &rigidbody;
  state->order = ++nextBodyOrder_;
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &state->emptyShape);
  state->body = std::make_unique<btRigidBody>(info);
  state->body->setUserIndex(kBodyObject);
  state->body->setUserPointer(state.get());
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
  RemoveBodyFromWorld(*state);
  state->body->setCollisionShape(&state->emptyShape);
  state->compound.reset();
  rigidbody.state_ = nullptr;
  std::vector<ColliderState*> moving = state->parts;
  moving.insert(moving.end(), state->triggers.begin(), state->triggers.end());
  for (ColliderState* collider : moving) Detach(*collider, false);
  bodies_.erase(state->order);
  std::sort(moving.begin(), moving.end(), [](auto* a, auto* b) { return a->order < b->order; });
  for (ColliderState* collider : moving) Attach(*collider);
}

void PhysicsScene::RebuildBody(BodyState& body) {
  RemoveBodyFromWorld(body);
  std::unique_ptr<btCompoundShape> old = std::move(body.compound);
  const Node& node = body.rigidbody->GetNode();
  if (body.parts.empty()) {
    body.body->setCollisionShape(&body.emptyShape);
  } else {
    body.compound = std::make_unique<btCompoundShape>();
    for (std::size_t i = 0; i < body.parts.size(); ++i) {
      ColliderState& part = *body.parts[i];
      part.childIndex = static_cast<int>(i);
      body.compound->addChildShape(PartPlacement(part.geometry, node), part.shape.get());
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
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (body.compound) body.compound->calculateLocalInertia(body.mass, inertia);
    rb.setMassProps(body.mass, inertia);
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0.0f);
  }
  rb.updateInertiaTensor();
}

void PhysicsScene::AddBodyToWorld(BodyState& body) {
  if (body.inWorld) return;
  world_->addRigidBody(body.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  body.inWorld = true;
}

void PhysicsScene::ApplyGravity(BodyState& body) {
  const bool pulled = body.useGravity && !body.kinematic;
  body.body->setGravity(pulled ? ToBullet(gravity_) : btVector3(0.0f, 0.0f, 0.0f));
  body.body->activate();
}

void PhysicsScene::RemoveBodyFromWorld(BodyState& body) {
  if (!body.inWorld) return;
  world_->removeRigidBody(body.body.get());
  body.inWorld = false;
}

void PhysicsScene::RefreshBody(BodyState& body) {
  const Rigidbody& authored = *body.rigidbody;
  btRigidBody& rb = *body.body;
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
  if (massChanged || authored.useGravity != body.useGravity) {
    body.useGravity = authored.useGravity;
    ApplyGravity(body);
  }
  if (authored.constraints != body.constraints) {
    body.constraints = authored.constraints;
    const btVector3 linear = AxisFactors(body.constraints, kFreezePositionX, kFreezePositionY, kFreezePositionZ);
    rb.setLinearFactor(linear);
    rb.setAngularFactor(AxisFactors(body.constraints, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
    rb.setLinearVelocity(rb.getLinearVelocity() * linear);
    rb.activate();
  }
}

// --- Each step ------------------------------------------------------------

void PhysicsScene::SyncFreshColliders() {
  for (std::uint64_t order : fresh_) {
    auto it = colliders_.find(order);
    if (it != colliders_.end()) SyncCollider(*it->second);
  }
}

void PhysicsScene::SyncFromNodes() {
  fresh_.clear();
  for (auto& [order, body] : bodies_) SyncBody(*body);
  // Attach and Detach may change the map's values, never its keys.
  std::vector<ColliderState*> states;
  states.reserve(colliders_.size());
  for (auto& [order, state] : colliders_) states.push_back(state.get());
  for (ColliderState* state : states) SyncCollider(*state);
}

void PhysicsScene::SyncBody(BodyState& body) {
  RefreshBody(body);
  const Node& node = body.rigidbody->GetNode();
  const Vec3 position = node.Position();
  const Quat rotation = node.Rotation();
  btRigidBody& rb = *body.body;
  if (body.kinematic) {
    rb.setWorldTransform(ToBullet(position, rotation));
  } else if (position != body.writtenPosition || rotation != body.writtenRotation) {
    rb.setWorldTransform(ToBullet(position, rotation));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.activate(true);
  } else {
    return;
  }
  body.writtenPosition = position;
  body.writtenRotation = rotation;
  if (body.inWorld) world_->updateSingleAabb(&rb);
}

void PhysicsScene::SyncCollider(ColliderState& state) {
  Collider& collider = *state.collider;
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
      std::unique_ptr<btCollisionShape> old = std::move(state.shape);
      state.shape = MakeShape(geometry);
      state.shape->setUserPointer(&state);
      RebuildBody(owner);
      return;
    }
    const btTransform placement = PartPlacement(geometry, owner.rigidbody->GetNode());
    if (!Near(placement, owner.compound->getChildTransform(state.childIndex))) {
      owner.compound->updateChildTransform(state.childIndex, placement);
      if (owner.inWorld) world_->updateSingleAabb(owner.body.get());
    }
    return;
  }
  btCollisionObject& object = *state.object;
  if (reshaped) {
    world_->removeCollisionObject(&object);
    std::unique_ptr<btCollisionShape> old = std::move(state.shape);
    state.shape = MakeShape(geometry);
    state.shape->setUserPointer(&state);
    object.setCollisionShape(state.shape.get());
    object.setWorldTransform(ToBullet(geometry.center, geometry.rotation));
    const bool follows = state.owner != nullptr;
    world_->addCollisionObject(&object,
                               follows ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter,
                               follows ? btBroadphaseProxy::AllFilter
                                       : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    return;
  }
  object.setWorldTransform(ToBullet(geometry.center, geometry.rotation));
  world_->updateSingleAabb(&object);
}

void PhysicsScene::ForgetPairsOf(btCollisionObject* object) {
  if (object && object->getBroadphaseHandle()) {
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(), dispatcher_.get());
  }
}

void PhysicsScene::Step(float seconds) {
  if (!(seconds > 0.0f)) return;
  SyncFromNodes();
  std::vector<BodyState*> moving;
  for (auto& [order, body] : bodies_) {
    btRigidBody& rb = *body->body;
    body->velocityBeforeStep = FromBullet(rb.getLinearVelocity());
    rb.setDamping(BulletDamping(body->rigidbody->drag, seconds), BulletDamping(body->rigidbody->angularDrag, seconds));
    if (!body->kinematic && body->inWorld && rb.isActive()) moving.push_back(body.get());
  }
  world_->stepSimulation(seconds, 1, seconds);
  for (BodyState* body : moving) WriteBack(*body);
  contacts_.Collect(*dispatcher_);
}

void PhysicsScene::WriteBack(BodyState& body) {
  btRigidBody& rb = *body.body;
  Node& node = body.rigidbody->GetNode();
  node.SetPosition(FromBullet(rb.getWorldTransform().getOrigin()));
  node.SetRotation(glm::normalize(FromBullet(rb.getWorldTransform().getRotation())));
  body.writtenPosition = node.Position();
  body.writtenRotation = node.Rotation();
  world_->updateSingleAabb(&rb);
  for (ColliderState* part : body.parts) part->geometry = part->collider->WorldGeometry();
  for (ColliderState* trigger : body.triggers) {
    trigger->geometry = trigger->collider->WorldGeometry();
    trigger->object->setWorldTransform(ToBullet(trigger->geometry.center, trigger->geometry.rotation));
    world_->updateSingleAabb(trigger->object.get());
  }
}

ColliderState* PhysicsScene::ColliderOf(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == kColliderObject) return static_cast<ColliderState*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  const auto* body = static_cast<const BodyState*>(object->getUserPointer());
  if (childIndex < 0 || childIndex >= static_cast<int>(body->parts.size())) return nullptr;
  return body->parts[static_cast<std::size_t>(childIndex)];
}

bool PhysicsScene::MayInteract(const btCollisionObject* a, const btCollisionObject* b) const {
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
      side.dynamic = !side.body->kinematic;
    }
    return side;
  };
  const Side first = sideOf(a);
  const Side second = sideOf(b);
  if (!first.body && !second.body) return false;
  if (first.body == second.body) return false;
  if (!first.trigger && !second.trigger && !first.dynamic && !second.dynamic) return false;
  if (first.single && second.single) {
    return layers_.Collide(first.single->collider->GetNode().Layer(), second.single->collider->GetNode().Layer());
  }
  return true;
}

}  // namespace engine

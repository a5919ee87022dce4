// The Bullet world behind PhysicsWorld and what it keeps for each collider
// and rigid body. Private to the physics module.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/bullet/contact_tracker.h"
#include "engine/physics/bullet/physics_filter.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/ray_fan.h"
#include "engine/physics/ray_snapshot.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/shape_geometry.h"

namespace engine {

class CharacterJoint;
class Collider;
class Rigidbody;
class PhysicsScene;
struct BodyState;

// Kinds of Bullet objects, stored in their user index.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct ColliderState {
  PhysicsScene* scene = nullptr;
  Collider* collider = nullptr;
  std::uint64_t order = 0;     // the collider's creation index
  ShapeGeometry geometry;      // world shape as of the last sync
  std::unique_ptr<btCollisionShape> shape;
  // Own Bullet object of static and trigger colliders; null for a part of a
  // body's compound shape.
  std::unique_ptr<btCollisionObject> object;
  BodyState* owner = nullptr;  // the body it moves with
  int childIndex = -1;         // place in the owner's compound shape
  // A part on its body's own node sits where its centre and the node's
  // scale put it, whatever the node's placement: these as of the last time
  // its place in the compound was set or checked.
  bool placedOnBodyNode = false;
  Vec3 placedCenter{0.0f};
  Vec3 placedScale{1.0f};
  bool trigger = false;        // as built
  int layer = 0;               // as last synced

  bool IsPart() const { return owner != nullptr && !trigger; }
};

struct BodyState {
  PhysicsScene* scene = nullptr;
  Rigidbody* rigidbody = nullptr;
  std::uint64_t order = 0;  // bodies are walked in the order they joined
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape emptyShape;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderState*> parts;     // compound children, in child order
  std::vector<ColliderState*> triggers;  // trigger colliders moving with the body
  bool inWorld = false;
  bool countedDynamic = false;  // listed in the scene's dynamic bodies while in the world
  // Authored values as applied to Bullet.
  float mass = 0.0f;
  bool kinematic = false;
  bool held = false;  // heldInPlace
  bool useGravity = false;
  int constraints = -1;
  // The node placement written after the last step; a different one means
  // code moved the node.
  Vec3 writtenPosition{0.0f};
  Quat writtenRotation = IdentityQuat();
  // A kinematic body out of reach of anything dynamic rests in Bullet
  // (which then skips it when it works out kinematic bodies' velocities);
  // the step keeps its placement one step back, its linear velocity and
  // the step's length, from which its turn rate is worked out when asked.
  bool resting = false;
  btTransform restingFrom = btTransform::getIdentity();
  float restingSeconds = 0.0f;
  // Whether the Bullet body's placement was last set from the written
  // node placement (rather than by the simulation).
  bool placedFromNode = false;
  Vec3 velocityBeforeStep{0.0f};
  // The drags and step length the Bullet damping was worked out for.
  float dampedDrag = -1.0f;
  float dampedAngularDrag = -1.0f;
  float dampedSeconds = -1.0f;
  // The body a joint on this body's node hangs it from, in the world or
  // not; bodies linked so, directly or through others, make one
  // articulated body (a ragdoll).
  BodyState* jointedTo = nullptr;

  // Moved by the simulation alone: dynamic and not held in place.
  bool Free() const { return !kinematic && !held; }
};

struct JointState {
  PhysicsScene* scene = nullptr;
  CharacterJoint* joint = nullptr;
  std::uint64_t order = 0;
  // Present while the joint is in the Bullet world.
  std::unique_ptr<btConeTwistConstraint> constraint;
  // The bodies the constraint was made between; null connected: the world.
  BodyState* body = nullptr;
  BodyState* connected = nullptr;
  // The body whose jointedTo this joint set; null when none.
  BodyState* linked = nullptr;
  // The authored limits (swing 1, swing 2, twist; degrees) the constraint
  // was last given, so that unchanged limits are not set again every step.
  Vec3 limitsSet{0.0f};
};

class PhysicsScene {
 public:
  PhysicsScene();
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  const LayerMatrix& Layers() const { return layers_; }
  void SetLayers(const LayerMatrix& layers);
  Vec3 Gravity() const;
  void SetGravity(const Vec3& gravity);

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  // Pushes changed authored fields of a body into Bullet.
  void RefreshBody(BodyState& body);
  // Radians per second about the world axes, as Bullet keeps them (for a
  // resting kinematic body: as Bullet would have worked them out).
  btVector3 AngularVelocityOf(const BodyState& body) const;
  void AddJoint(CharacterJoint& joint);
  void RemoveJoint(CharacterJoint& joint);

  // Reads every node placement and authored field into the simulation.
  // Moved objects' bounds are brought up to date too, unless `stepFollows`:
  // a step starts by updating every object's bounds in the broadphase, so
  // doing it here as well would only do it twice.
  void SyncFromNodes(bool stepFollows = false);
  // Syncs, simulates `seconds` and writes dynamic bodies back to their nodes;
  // the contacts of the step are kept for TakeEvents.
  void Step(float seconds);
  std::vector<PhysicsEvent> TakeEvents() { return contacts_.TakeEvents(); }

  // Queries first bring colliders enabled since the last step up to date,
  // so that fields set right after AddComponent count.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                    bool includeTriggers);
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                     bool includeTriggers);
  std::vector<std::optional<RaycastHit>> RaycastFan(const RayFan& fan);
  std::optional<RaycastHit> RaycastFanNearest(const RayFan& fan, const std::function<bool(const Node&)>& keep);
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask, bool includeTriggers);
  RaySnapshot SnapshotRays(int layerMask, const std::vector<const Collider*>& leftOut);
  bool DynamicBodyInBox(const Aabb& box, const Node* except,
                        const std::function<bool(const Rigidbody&)>& counts) const;
  bool HasDynamicBodies() const { return !dynamicBodies_.empty(); }

  // The collider of a Bullet object (and child of its compound shape).
  static ColliderState* ColliderOf(const btCollisionObject* object, int childIndex);
  // Whether two Bullet objects may touch at all: not parts of one body nor
  // two bodies a joint links, at least one rigid body, a free dynamic one
  // (neither kinematic nor held in place) unless a trigger is involved (a
  // trigger carried by a kinematic body meets no static collider, and one
  // carried by an articulated body none of its parts), and layers that
  // collide.
  bool MayInteract(const btCollisionObject* a, const btCollisionObject* b) const;
  // The part of MayInteract that holds for as long as both objects stay in
  // the broadphase (a body changing between kinematic and dynamic leaves it
  // and comes back): two kinematic bodies, or a kinematic body and a static
  // solid collider, never interact, so the broadphase keeps no pair of them.
  static bool MayEverInteract(const btCollisionObject* a, const btCollisionObject* b);
  // The first body of the chain of joints `body` hangs from.
  static const BodyState* ArticulationRoot(const BodyState* body);
  // Whether two Bullet objects that touch pass through each other: every
  // collider of the one on a layer that passes through every collider's
  // layer of the other.
  bool PassThrough(const btCollisionObject* a, const btCollisionObject* b) const;

 private:
  BodyState* OwnerFor(const Collider& collider) const;
  void Attach(ColliderState& state);
  // Takes a collider out of Bullet; a body losing a part rebuilds its
  // compound shape unless `rebuildOwner` is false (the body is going).
  void Detach(ColliderState& state, bool rebuildOwner);
  void RebuildBody(BodyState& body);
  void ApplyMass(BodyState& body);
  void ApplyGravity(BodyState& body);
  void AddBodyToWorld(BodyState& body);
  void RemoveBodyFromWorld(BodyState& body);
  void SyncBody(BodyState& body);
  // What Bullet's step does for a kinematic body's velocity, less the turn
  // rate, for a body at rest (or one that rests from now on).
  void Rest(BodyState& body, float seconds);
  // Gives Bullet back a resting body's turn rate and lets it take the body
  // up again.
  void StopResting(BodyState& body);
  void SyncCollider(ColliderState& state);
  // Wakes the sleeping bodies whose bounds touch the given box: a body at
  // rest on a static collider that goes away must fall instead of hanging
  // in the air, and one that a static collider moved by code comes into
  // must be pushed (Bullet looks at no pair of a sleeping body and a static
  // one).
  void WakeBodiesTouching(const btVector3& low, const btVector3& high);
  // The same for a static solid collider that has just moved or changed.
  void WakeBodiesTouching(const ColliderState& state);
  // Whether a part's place in its body's compound shape still holds
  // without working it out again: it lies on the body's node, with the
  // centre and node scale it was placed with. Read after WorldGeometry.
  static bool PlacementKept(const ColliderState& state);
  static void RememberPlacement(ColliderState& state);
  // The broadphase bounds of a moved object, unless the step about to run
  // brings them up to date.
  void UpdateBounds(btCollisionObject& object);
  void SyncFreshColliders();
  void WriteBack(BodyState& body);
  // Puts each joint into the world or takes it out, as its bodies allow,
  // and brings its limits up to date.
  void SyncJoints();
  void SyncJoint(JointState& state);
  // Records which body (of this scene, in the world or not) the joint hangs
  // its own body from, for ArticulationRoot.
  static void LinkArticulation(JointState& state, BodyState* body, BodyState* connected);
  // The joint's frame in its own body.
  static btTransform JointFrameInBody(const CharacterJoint& joint);
  // Takes the joint's rest pose from where its bodies are now, unless it has
  // one to the same connected body.
  static void KeepRest(CharacterJoint& joint, const BodyState& body, const BodyState* connected);
  void BuildConstraint(JointState& state, BodyState& body, BodyState* connected);
  void DropConstraint(JointState& state);
  // Takes every joint on a body out of the world before the body goes.
  void DropJointsOf(const BodyState& body);
  void ForgetPairsOf(btCollisionObject* object);
  btCollisionObject* ObjectOf(const ColliderState& state) const;

  bool Accepts(const ColliderState& state, int layerMask, bool includeTriggers) const;
  float UsefulRayLength(const Vec3& origin, float maxDistance) const;
  std::vector<const ColliderState*> CandidatesAlongRay(const Vec3& from, const Vec3& to, int layerMask,
                                                       bool includeTriggers) const;
  std::vector<const ColliderState*> CandidatesInBox(const Aabb& box, int layerMask, bool includeTriggers) const;
  static RaycastHit MakeHit(const ColliderState& state, const Vec3& origin, const Vec3& direction,
                            const RayEntry& entry);

  LayerMatrix layers_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  BroadphasePairFilter pairFilter_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;  // its proxies are btDbvtProxy
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  // By creation index, so that every walk over them is in a stable order.
  std::map<std::uint64_t, std::unique_ptr<ColliderState>> colliders_;
  std::map<std::uint64_t, std::unique_ptr<BodyState>> bodies_;
  std::uint64_t nextBodyOrder_ = 0;
  // Dynamic (not kinematic) bodies in the Bullet world, in no set order.
  std::vector<BodyState*> dynamicBodies_;
  std::map<std::uint64_t, std::unique_ptr<JointState>> joints_;
  std::uint64_t nextJointOrder_ = 0;
  // The three maps' values in their order, for the walks of every step;
  // made again after any of the maps gained or lost an entry.
  struct Walks {
    std::vector<BodyState*> bodies;
    std::vector<ColliderState*> colliders;
    std::vector<JointState*> joints;
    bool stale = true;
  };
  Walks walks_;
  const Walks& CurrentWalks();
  // Creation indices of colliders enabled since the last sync.
  std::vector<std::uint64_t> fresh_;
  // Set while SyncFromNodes runs right before a step.
  bool boundsUpdatedByStep_ = false;
  ContactTracker contacts_;
};

}  // namespace engine

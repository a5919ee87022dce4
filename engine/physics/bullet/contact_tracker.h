// Turns the contact manifolds that Bullet keeps into begin and end events
// per pair of colliders. A pair begins when its shapes first touch and
// stays until no contact point is left (the shapes are apart by more than
// Bullet's contact margin), so a resting contact gives one begin.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/physics/collision.h"

class btCollisionDispatcher;
class btManifoldPoint;

namespace engine {

struct ColliderState;

enum class PhysicsEventKind { CollisionEnter, TriggerEnter, TriggerExit };

struct PhysicsEvent {
  PhysicsEventKind kind = PhysicsEventKind::CollisionEnter;
  Ref<Collider> first;  // the collider made earlier
  Ref<Collider> second;
  Ref<Rigidbody> firstBody;
  Ref<Rigidbody> secondBody;
  std::vector<ContactPoint> contacts;  // normals point from second towards first
  Vec3 firstVelocity{0.0f};            // just before the step, world units per second
  Vec3 secondVelocity{0.0f};
};

class ContactTracker {
 public:
  // Reads the manifolds after a step and queues the events of pairs that
  // began or (for triggers) ended in it.
  void Collect(btCollisionDispatcher& dispatcher);
  // A collider left the world: its pairs end without an event.
  void Forget(std::uint64_t colliderOrder);
  std::vector<PhysicsEvent> TakeEvents();

  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  // One contact point of a step, kept while the step's points are sorted.
  struct SeenPoint {
    PairKey key;  // the creation indices of the pair's colliders, smaller first
    ColliderState* first = nullptr;
    ColliderState* second = nullptr;
    const btManifoldPoint* point = nullptr;
    bool swapped = false;  // first is Bullet's body 1
    bool touching = false;
    int sequence = 0;      // in the order Bullet lists the points
  };

 private:
  struct TrackedPair {
    Ref<Collider> first;
    Ref<Collider> second;
    bool trigger = false;
  };
  std::map<PairKey, TrackedPair> pairs_;
  std::vector<PhysicsEvent> events_;
  std::vector<SeenPoint> points_;  // kept to reuse its storage
};

}  // namespace engine

/*
 * Compares the contact points Bullet holds after a step with the pairs known from earlier steps
 * and queues events for the differences. Collect gathers and sorts the points, drops the pairs
 * that have none left, then starts pairs that touch for the first time. Both the points and the
 * pair map are ordered by the same key, which lets one pass match them. Events pile up over any
 * number of Collect calls until TakeEvents empties the queue.
 */
#include "engine/physics/bullet/contact_tracker.h"

#include <algorithm>

#include "engine/physics/bullet/bullet_math.h"
#include "engine/physics/bullet/physics_scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// A contact point this close counts as touching, world units. Points a
// little farther apart keep an existing pair alive.
constexpr float kTouchDistance = 1e-3f;

struct SeenPair {
  ColliderState* first = nullptr;
  ColliderState* second = nullptr;
  std::vector<ContactPoint> contacts;
};

// A collider without an owning body is static, so it reports zero velocity.
Vec3 VelocityOf(const ColliderState& state) { return state.owner ? state.owner->velocityBeforeStep : Vec3(0.0f); }

Rigidbody* BodyOf(const ColliderState& state) { return state.owner ? state.owner->rigidbody : nullptr; }

PhysicsEvent MakeEvent(PhysicsEventKind kind, const SeenPair& pair) {
  PhysicsEvent event;
  event.kind = kind;
  event.first = pair.first->collider;
  event.second = pair.second->collider;
  event.firstBody = BodyOf(*pair.first);
  event.secondBody = BodyOf(*pair.second);
  event.contacts = pair.contacts;
  event.firstVelocity = VelocityOf(*pair.first);
  event.secondVelocity = VelocityOf(*pair.second);
  return event;
}

ContactPoint ContactOf(const ContactTracker::SeenPoint& seen) {
  const btManifoldPoint& point = *seen.point;
  // Bullet's normal points from body 1 towards body 0.
  const Vec3 normal = FromBullet(point.m_normalWorldOnB);
  ContactPoint contact;
  contact.point = (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) * 0.5f;
  // Unswapped, first is body 0 and Bullet's normal already points from second to first. With the
  // pair swapped it has to be negated to keep that promise.
  contact.normal = seen.swapped ? -normal : normal;
  contact.separation = point.getDistance();
  return contact;
}

}  // namespace

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
  // Every contact point of the step with its pair, sorted by pair and, in a
  // pair, in manifold order; a point's position and normal are worked out
  // only for the pairs that begin.
  points_.clear();
  // The points stored here are pointers into Bullet's manifolds, so they are read only within this
  // call; the next one clears them first.
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      ColliderState* a = PhysicsScene::ColliderOf(manifold->getBody0(), point.m_index0);
      ColliderState* b = PhysicsScene::ColliderOf(manifold->getBody1(), point.m_index1);
      if (!a || !b || a == b) continue;
      const bool swapped = b->order < a->order;
      SeenPoint seen;
      // Bullet may list a pair either way round, so the smaller creation index goes first:
      // colliders 7 and 3 give the key (3, 7) with swapped set, the same key as 3 and 7.
      seen.key = swapped ? PairKey(b->order, a->order) : PairKey(a->order, b->order);
      seen.first = swapped ? b : a;
      seen.second = swapped ? a : b;
      seen.point = &point;
      seen.swapped = swapped;
      seen.touching = point.getDistance() <= kTouchDistance;
      seen.sequence = static_cast<int>(points_.size());
      points_.push_back(seen);
    }
  }
  // std::sort does not keep equal elements in order, so the sequence number breaks ties and the
  // contacts of a pair come out in the same order each time.
  std::sort(points_.begin(), points_.end(), [](const SeenPoint& x, const SeenPoint& y) {
    return x.key != y.key ? x.key < y.key : x.sequence < y.sequence;
  });

  // Walks the sorted points and the sorted map side by side. Any point with a pair's key keeps
  // that pair, even one beyond the touch distance.
  auto seen = points_.begin();
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    while (seen != points_.end() && seen->key < it->first) ++seen;
    if (seen != points_.end() && seen->key == it->first) {
      ++it;
      continue;
    }
    // Only trigger pairs report their end, and only if both colliders are still there; a collision
    // pair is dropped silently.
    if (it->second.trigger && it->second.first && it->second.second) {
      PhysicsEvent event;
      event.kind = PhysicsEventKind::TriggerExit;
      event.first = it->second.first;
      event.second = it->second.second;
      event.firstBody = it->second.first->AttachedRigidbody();
      event.secondBody = it->second.second->AttachedRigidbody();
      events_.push_back(std::move(event));
    }
    it = pairs_.erase(it);
  }

  for (std::size_t begin = 0; begin < points_.size();) {
    const PairKey key = points_[begin].key;
    std::size_t end = begin;
    bool touching = false;
    for (; end < points_.size() && points_[end].key == key; ++end) touching = touching || points_[end].touching;
    // One touching point is enough to begin, and then all the pair's points are reported. Points
    // at 0.0005 and 0.01 begin a pair with two contacts; a point at 0.01 alone begins nothing.
    if (touching && pairs_.count(key) == 0) {
      SeenPair pair;
      pair.first = points_[begin].first;
      pair.second = points_[begin].second;
      for (std::size_t i = begin; i < end; ++i) pair.contacts.push_back(ContactOf(points_[i]));
      const bool trigger = pair.first->trigger || pair.second->trigger;
      pairs_[key] = TrackedPair{pair.first->collider, pair.second->collider, trigger};
      events_.push_back(MakeEvent(trigger ? PhysicsEventKind::TriggerEnter : PhysicsEventKind::CollisionEnter, pair));
    }
    begin = end;
  }
}

// The map is ordered by the smaller index first, so pairs holding the collider as their second
// half can be anywhere and the whole map is searched.
void ContactTracker::Forget(std::uint64_t colliderOrder) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.first == colliderOrder || it->first.second == colliderOrder) {
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<PhysicsEvent> ContactTracker::TakeEvents() {
  std::vector<PhysicsEvent> events;
  events.swap(events_);
  return events;
}

}  // namespace engine

// Delivery of the contacts and trigger crossings of the last step to the
// components on both sides.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/physics/bullet/physics_scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// The nodes that hear about one side: the collider's node, then its rigid
// body's node when that is another one.
std::vector<Ref<Node>> Listeners(Collider& collider, Rigidbody* body) {
  // The body's node is added only when it differs; otherwise a collider sitting on its body's own
  // node would hear each event twice.
  std::vector<Ref<Node>> nodes{&collider.GetNode()};
  if (body && &body->GetNode() != &collider.GetNode()) nodes.emplace_back(&body->GetNode());
  return nodes;
}

// Works on weak references and on a copy of each node's component list, because a handler may add,
// remove or destroy components while the loop runs.
template <typename Call>
void Notify(const std::vector<Ref<Node>>& nodes, const Call& call) {
  for (const Ref<Node>& ref : nodes) {
    Node* node = ref.Get();
    // Tested as each node's turn comes, since a handler on the previous node may have destroyed
    // this one.
    if (!node || node->IsPendingDestroy()) continue;
    std::vector<Ref<Component>> components;
    for (const auto& component : node->Components()) components.emplace_back(component.get());
    for (const Ref<Component>& component : components) {
      // Checked just before each call, so a component that an earlier handler disabled or
      // destroyed is skipped.
      if (component && !component->IsPendingDestroy() && component->IsActiveAndEnabled()) call(*component);
    }
  }
}

Collision CollisionWith(const Ref<Collider>& other, const Ref<Rigidbody>& otherBody, std::vector<ContactPoint> contacts,
                   const Vec3& relativeVelocity) {
  Collision collision;
  collision.collider = other;
  collision.rigidbody = otherBody;
  collision.node = otherBody ? &otherBody->GetNode() : &other->GetNode();
  collision.contacts = std::move(contacts);
  collision.relativeVelocity = relativeVelocity;
  return collision;
}

// The event's normals point towards the first collider, so the first side gets them as they are
// and the second side gets them negated. Velocities flip likewise: with the first moving at (3, 0,
// 0) and the second at rest, the first side is told (-3, 0, 0) and the second (3, 0, 0).
void DeliverCollision(const PhysicsEvent& event) {
  std::vector<ContactPoint> flipped = event.contacts;
  for (ContactPoint& contact : flipped) contact.normal = -contact.normal;
  const Collision toFirst =
      CollisionWith(event.second, event.secondBody, event.contacts, event.secondVelocity - event.firstVelocity);
  const Collision toSecond = CollisionWith(event.first, event.firstBody, flipped, event.firstVelocity - event.secondVelocity);
  // Both listener lists are built before any handler runs, because a handler on the first side may
  // destroy the second collider, which could then no longer be asked for its node.
  const auto firstNodes = Listeners(*event.first, event.firstBody);
  const auto secondNodes = Listeners(*event.second, event.secondBody);
  Notify(firstNodes, [&](Component& c) { c.OnCollisionEnter(toFirst); });
  Notify(secondNodes, [&](Component& c) { c.OnCollisionEnter(toSecond); });
}

void DeliverTrigger(const PhysicsEvent& event) {
  const auto firstNodes = Listeners(*event.first, event.firstBody);
  const auto secondNodes = Listeners(*event.second, event.secondBody);
  const bool enter = event.kind == PhysicsEventKind::TriggerEnter;
  const Ref<Collider> first = event.first;
  const Ref<Collider> second = event.second;
  Notify(firstNodes, [&](Component& c) {
    // Handlers take a plain reference, so the other collider is tested before each call and the
    // remaining listeners hear nothing once it is gone.
    if (!second) return;
    enter ? c.OnTriggerEnter(*second) : c.OnTriggerExit(*second);
  });
  Notify(secondNodes, [&](Component& c) {
    if (!first) return;
    enter ? c.OnTriggerEnter(*first) : c.OnTriggerExit(*first);
  });
}

}  // namespace

void PhysicsWorld::DeliverPhysicsEvents() {
  const std::vector<PhysicsEvent> events = scene_->TakeEvents();
  for (const PhysicsEvent& event : events) {
    // A handler of an earlier event in this batch may have destroyed either collider; the event is
    // then dropped for both sides.
    if (!event.first || !event.second) continue;
    if (event.kind == PhysicsEventKind::CollisionEnter) {
      DeliverCollision(event);
    } else {
      DeliverTrigger(event);
    }
  }
}

}  // namespace engine

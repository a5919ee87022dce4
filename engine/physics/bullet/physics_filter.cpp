/*
 * Decides in stages which objects collide. The broadphase filter keeps out pairs that can never
 * interact, the near callback asks the scene again about each remaining pair, and the child-shape
 * hook compares the layers of the single colliders inside compounds. Pairs that pass through each
 * other still produce contacts, but needsResponse keeps them from being pushed apart.
 */
#include "engine/physics/bullet/physics_filter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/node.h"
#include "engine/physics/bullet/physics_scene.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {

void FilteredNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  // The cast holds because only FilteringDispatcher's constructor installs this callback.
  const auto& filtering = static_cast<const FilteringDispatcher&>(dispatcher);
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!filtering.Scene().MayInteract(a, b)) {
    // A pair that may no longer interact (its body turned kinematic, say)
    // drops its contacts, so that they end rather than linger unrefreshed.
    if (pair.m_algorithm) {
      // The algorithm lives in memory from the dispatcher, so it is destroyed in place and handed
      // back rather than deleted. With the pointer null, Bullet makes a new one if the pair may
      // interact again.
      pair.m_algorithm->~btCollisionAlgorithm();
      dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* first = static_cast<const ColliderState*>(a->getUserPointer());
  const auto* second = static_cast<const ColliderState*>(b->getUserPointer());
  // A shape that carries no collider state has no layer to check, so it is let through.
  if (!first || !second) return true;
  return first->scene->Layers().Collide(first->collider->GetNode().Layer(), second->collider->GetNode().Layer());
}

}  // namespace

FilteringDispatcher::FilteringDispatcher(btCollisionConfiguration* configuration, const PhysicsScene& scene)
    : btCollisionDispatcher(configuration), scene_(&scene) {
  setNearCallback(&FilteredNearCallback);
}

bool FilteringDispatcher::needsResponse(const btCollisionObject* body0, const btCollisionObject* body1) {
  return btCollisionDispatcher::needsResponse(body0, body1) && !scene_->PassThrough(body0, body1);
}

bool BroadphasePairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  // Both directions must agree: each object's group has to be in the other's mask.
  const bool groups = (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                      (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
  return groups && PhysicsScene::MayEverInteract(static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                                                 static_cast<const btCollisionObject*>(proxy1->m_clientObject));
}

void InstallChildShapeFilter() {
  // Bullet has separate hooks for a compound against a single shape and for two compounds, so both
  // are set.
  gCompoundChildShapePairCallback = &ChildShapesMayTouch;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
}

}  // namespace engine

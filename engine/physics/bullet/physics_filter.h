// Which Bullet object pairs get a narrow-phase test: the scene decides per
// pair every step (so layer changes count at once) and per child shape of
// a compound body.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class PhysicsScene;

class FilteringDispatcher : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* configuration, const PhysicsScene& scene);
  const PhysicsScene& Scene() const { return *scene_; }
  // Contacts between layers that pass through each other are kept and
  // reported, but left out of the solver.
  bool needsResponse(const btCollisionObject* body0, const btCollisionObject* body1) override;

 private:
  const PhysicsScene* scene_;
};

// Keeps out of the broadphase the pairs that could never interact
// (PhysicsScene::MayEverInteract), besides Bullet's group and mask test.
class BroadphasePairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// Installs the child-shape filter of compound shapes (a process-wide Bullet
// hook; it reads each shape's own scene, so several worlds may coexist).
void InstallChildShapeFilter();

}  // namespace engine

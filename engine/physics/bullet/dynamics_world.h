// Bullet's discrete dynamics world, less the work it spends on bodies
// asleep. Private to the physics module.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  // Bullet damps and predicts the motion of every dynamic body at the start
  // of a step, asleep or not. A sleeping body has no velocity (Bullet drops
  // it when the body falls asleep), so damping leaves it as it is, and its
  // predicted placement is read by nothing before it is worked out again in
  // the step the body is awake in. Only awake bodies are gone through here:
  // a level of sleeping corpses and crates steps as before, without the
  // cost.
  void predictUnconstraintMotion(btScalar timeStep) override;
};

}  // namespace engine

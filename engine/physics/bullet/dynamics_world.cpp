/*
 * Runs Bullet's damping and motion prediction for awake dynamic bodies only, passing over static,
 * kinematic and sleeping ones.
 */
#include "engine/physics/bullet/dynamics_world.h"

namespace engine {

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
    body->applyDamping(timeStep);
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
  }
}

}  // namespace engine

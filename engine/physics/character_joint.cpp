/*
 * Enters the joint into its world's physics scene when enabled and takes it out when disabled or
 * destroyed; both removals are skipped while state_ is null.
 */
#include "engine/physics/character_joint.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/bullet/physics_scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

CharacterJoint::~CharacterJoint() {
  if (state_) state_->scene->RemoveJoint(*this);
}

// Being known to the scene is not enough: the constraint exists only while the joint is in the
// Bullet world.
bool CharacterJoint::IsSimulated() const { return state_ && state_->constraint; }

void CharacterJoint::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) {
    physics->Scene().AddJoint(*this);
  } else {
    Log::Error("joint on node '" + GetNode().Name() + "': the world has no PhysicsWorld; it stays out of physics");
  }
}

void CharacterJoint::OnDisable() {
  if (state_) state_->scene->RemoveJoint(*this);
}

}  // namespace engine

/*
 * Binds each physics component class to the name content uses for it; the names are string
 * literals, so renaming a class does not change what content has to say.
 */
#include "engine/physics/register_physics_components.h"

#include "engine/assets/component_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<CharacterJoint>("CharacterJoint");
}

}  // namespace engine

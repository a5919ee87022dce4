// The authored fields of the physics components.
#include "engine/assets/field_codecs.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

// Each string is the name the field is authored under and is independent of the C++ member beside
// it, so renaming a member leaves the authored name as it was.
void BoxCollider::Describe(ComponentType<BoxCollider>& type) {
  type.Field("center", &BoxCollider::center).Field("isTrigger", &BoxCollider::isTrigger).Field("size", &BoxCollider::size);
}

// Center and isTrigger are listed again for each collider type, so a field added to all colliders
// has to be added in each of these functions.
void SphereCollider::Describe(ComponentType<SphereCollider>& type) {
  type.Field("center", &SphereCollider::center)
      .Field("isTrigger", &SphereCollider::isTrigger)
      .Field("radius", &SphereCollider::radius);
}

void CapsuleCollider::Describe(ComponentType<CapsuleCollider>& type) {
  type.Field("center", &CapsuleCollider::center)
      .Field("isTrigger", &CapsuleCollider::isTrigger)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction, 0, 2);
}

// The upper limit of constraints is the two freeze masks combined, which is the value with every
// position and rotation flag set. Velocity is not listed, since it belongs to the simulation and
// is not authored.
void Rigidbody::Describe(ComponentType<Rigidbody>& type) {
  type.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("constraints", &Rigidbody::constraints, 0, kFreezePosition | kFreezeRotation);
}

void CharacterJoint::Describe(ComponentType<CharacterJoint>& type) {
  type.Field("connectedBody", &CharacterJoint::connectedBody)
      .Field("anchor", &CharacterJoint::anchor)
      .Field("twistAxis", &CharacterJoint::twistAxis)
      .Field("swingAxis", &CharacterJoint::swingAxis)
      .Field("swingLimit1", &CharacterJoint::swingLimit1)
      .Field("swingLimit2", &CharacterJoint::swingLimit2)
      .Field("twistLimit", &CharacterJoint::twistLimit);
}

}  // namespace engine

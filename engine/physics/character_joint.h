// A ball-and-socket joint with limits, for the body parts of a ragdoll: it
// holds the rigid body on its own node to `connectedBody` (the parent part)
// at `anchor`, and limits how far the part may bend away from the pose it
// had when the joint was first made (its rest pose) and how far it may
// twist about its own length.
//
// The joint takes part in the simulation from the next physics step on
// while it is enabled on an active node and not suspended, its own node has a Rigidbody, both
// bodies are in the physics world and at least one of them is dynamic; it
// leaves when any of that stops holding, and comes back by itself. A joint
// whose connected body is destroyed stays out until `connectedBody` names a
// body again. The two bodies it joins never collide with each other.
// Bodies linked by joints, directly or through others, make one articulated
// body (a ragdoll): a trigger moving with any of them reports none of them,
// so a ragdoll's hit volume does not meet its own limbs.
//
// `anchor`, `twistAxis` and `swingAxis` are read when the joint is first
// made; the limits may be changed at any time and count from the next step.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

template <typename T>
class ComponentType;
class Rigidbody;
struct JointState;

class CharacterJoint : public Component {
 public:
  static void Describe(ComponentType<CharacterJoint>& type);
  ~CharacterJoint() override;

  // The body this part hangs from; empty: a fixed point in the world.
  Ref<Rigidbody> connectedBody;
  // The pivot, in the node's local frame (scaled by the node).
  Vec3 anchor{0.0f};
  // Local direction along the part; it twists about this axis.
  Vec3 twistAxis{0.0f, 1.0f, 0.0f};
  // Local direction about which the part bends by up to swingLimit1; it
  // bends about the third axis (twistAxis x swingAxis) by up to swingLimit2.
  Vec3 swingAxis{0.0f, 0.0f, 1.0f};
  float swingLimit1 = 45.0f;  // degrees, 0..180
  float swingLimit2 = 45.0f;  // degrees, 0..180
  float twistLimit = 20.0f;   // degrees each way, 0..180
  // Set by whoever puts both bodies where they belong at every step (a
  // ragdoll pinned fully to its pose): the joint then stays out of the
  // solver, whose pull would only bring them where they are put anyway.
  // The bodies still make one articulated body and still never collide
  // with each other.
  bool suspended = false;

  // Whether the joint is in the simulation now.
  bool IsSimulated() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsScene;

  JointState* state_ = nullptr;
  // The rest pose: the joint's frame in the connected body's frame (or the
  // world's), taken when the joint was first made to that body.
  bool hasRest_ = false;
  bool restToWorld_ = false;
  Ref<Rigidbody> restBody_;
  Vec3 restPosition_{0.0f};
  Quat restRotation_ = IdentityQuat();
};

}  // namespace engine

// The active-ragdoll rig of a character: its state (alive or dead), its
// mode and the weights with which the body parts follow the animated pose.
// The body parts are the child nodes with rigid bodies, colliders and joints.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace engine {

class RagdollRig : public Component {
 public:
  enum class State { Alive = 0, Dead = 1 };
  // Active: the parts are simulated and pulled towards the pose;
  // kinematic: the parts are moved by the pose; disabled: animation alone.
  enum class Mode { Active = 0, Kinematic = 1, Disabled = 2 };

  static void Describe(ComponentType<RagdollRig>& type);

  State state = State::Alive;
  Mode mode = Mode::Active;
  // How strongly each part is pinned to its animated position, 0..1.
  float pinWeight = 1.0f;
  // How strongly the joints' muscles drive the animated pose, 0..1.
  float muscleWeight = 1.0f;
};

}  // namespace engine

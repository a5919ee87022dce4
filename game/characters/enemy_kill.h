// The steps with which weapons and hazards kill an enemy through its
// ragdoll rig. From any body collider the rig is found by walking up
// (MyKit::getput); the enemy's controller is child 2 of the rig's parent.
#pragma once

#include "engine/math/math.h"
#include "engine/ragdoll/ragdoll_rig.h"

namespace game {

class EnemyController;

// The controller of the enemy that owns `rig`, or null.
EnemyController* EnemyOfRig(const engine::RagdollRig& rig);
// State dead, pin and muscle weight 0.4: the body goes limp.
void MakeLimp(engine::RagdollRig& rig);
// A force (force mode) of `force` along normalise(at - from) on the body
// root part (the rig's child 0).
void PushBody(engine::RagdollRig& rig, float force, const engine::Vec3& from, const engine::Vec3& at);
// The rig's node and its active descendants move to the dead-enemy layer,
// so that later rays and blasts no longer see the body.
void HideFromWeapons(engine::RagdollRig& rig);
// Every material slot of the renderers of the enemy's character node (and
// its active descendants) becomes the registry's grey material.
void GreyOut(engine::RagdollRig& rig);

}  // namespace game

// The steps with which weapons and hazards kill an enemy through its
// ragdoll rig. From any body collider the rig is found by walking up
// (MyKit::getput); the enemy's controller is child 2 of the rig's parent.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/ragdoll/ragdoll_rig.h"

namespace engine {
class World;
}

namespace game {

class EnemyController;

// The controller of the enemy that owns `rig`, or null.
EnemyController* EnemyOfRig(const engine::RagdollRig& rig);
// State dead, pin and muscle weight 0.4: the body goes limp.
void MakeLimp(engine::RagdollRig& rig);
// A force (force mode) of `force` along normalise(at - from) on the body
// root part (the rig's child 0), and the body thrown up (ThrowBody).
void PushBody(engine::RagdollRig& rig, float force, const engine::Vec3& from, const engine::Vec3& at);
// Every part of the body gets the same upward change of velocity, so a
// killed body visibly leaves its feet as the push carries it off.
void ThrowBody(engine::RagdollRig& rig);
// The rig's node and its active descendants move to the dead-enemy layer,
// so that later rays and blasts no longer see the body.
void HideFromWeapons(engine::RagdollRig& rig);
// Every material slot of the renderers of the enemy's character node (and
// its active descendants) becomes the registry's grey material, and so do
// skinned meshes elsewhere under the enemy that are bound to his bones
// (clothing dressed onto him); a weapon stuck in him keeps its colours.
void GreyOut(engine::RagdollRig& rig);

// Every collider within `radius` of `center`, on all layers, in a stable order.
std::vector<engine::Ref<engine::Collider>> CollidersInSphere(engine::World& world, const engine::Vec3& center,
                                                             float radius);

// A blast over the colliders it caught, in order: each enemy body collider
// (layer 12 when its turn comes) plays the strike sound and sets its rig
// active; a living enemy is killed with `force` pushing its body away from
// `pushFrom` (`afterPush` runs between the push and the layer change); the
// scan stops at an enemy already dead and then returns false.
bool BlastEnemies(const std::vector<engine::Ref<engine::Collider>>& caught, const engine::Vec3& pushFrom,
                  float force, const std::function<void()>& afterPush = nullptr);

}  // namespace game

// The player character of a level: the weapon in its hand, its aim and
// spawn points and the landing marker of the poison arc.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/ragdoll/ragdoll_rig.h"

namespace engine {
class Node;
}

namespace game {

class PeopleController : public engine::Component {
 public:
  static void Describe(engine::ComponentType<PeopleController>& type);

  // Tells the throw manager which node aiming turns: this node's parent.
  void Start() override;
  // One of the two calls of the throw gate; the player's "throw" and
  // "hidel" clips call it by an animation event.
  void IsOver();

  // The weapon held in the hand; children 0, 1 and 2 are the sickle, the
  // poison flask and the rocket.
  engine::Ref<engine::Node> weapon;
  // The first point of every straight preview line.
  engine::Ref<engine::Node> aim;
  // The player's own rig.
  engine::Ref<engine::RagdollRig> puppetMaster;
  // The spawn point; carries the preview line.
  engine::Ref<engine::Node> bornPos;
  // The front sight: bornPos -> beadPos is the throw direction.
  engine::Ref<engine::Node> beadPos;
  // The weapon node's local position and rotation (Euler degrees) at rest
  // and while aiming.
  engine::Vec3 v1{0.0f};
  engine::Vec3 v2{0.0f};
  engine::Vec3 r1{0.0f};
  engine::Vec3 r2{0.0f};
  // The landing marker of the poison arc.
  engine::Ref<engine::Node> yuanpian;
};

}  // namespace game

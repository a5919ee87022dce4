// The throw manager: turns the player's press, drag and release into a
// throw of the next weapon of the level's queue.
#pragma once

#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/content.h"
#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "game/aiming/attack_type.h"
#include "game/core/base_manager.h"

namespace engine {
class Node;
}

namespace game {

class PeopleController;

class SickleManager : public BaseManager<SickleManager> {
 public:
  static void Describe(engine::ComponentType<SickleManager>& type);

  // Sets the throw manager up for a level.
  void Init(engine::Node* bornparent, PeopleController* peopleController, const WeaponQueue& attackTypes);

  // Raised at the start of every throw.
  engine::Action shootAction;
  engine::Ref<engine::Node> bornPos;
  // The parent of projectiles in flight: its child count is their number.
  engine::Ref<engine::Node> bornParent;
  // Projectile templates by kind: sickle, poison flask, rocket.
  std::vector<engine::TemplateRef> SickleP;
  engine::Ref<PeopleController> peopleController;
  // Input and the weapon's return are off.
  bool isend = true;
  bool isHideSickle = false;
  bool isThrow = false;
  // The node that aiming turns; set by the player controller.
  engine::Ref<engine::Node> player;
  // The level's weapon queue.
  WeaponQueue m_attckType;
  bool isCan = false;

  int ShootIndex() const { return shootIndex; }

 private:
  // Shows the model of kind k in the hand, hiding the others.
  void ChangeWeapon(AttackType attackType);

  engine::Ref<engine::Node> beadPos;
  bool ispress = false;
  engine::Vec3 startpos{0.0f};
  engine::Vec3 endpos{0.0f};
  int readyNum = 0;
  std::vector<engine::Vec3> m_path;
  int shootIndex = 0;
};

}  // namespace game

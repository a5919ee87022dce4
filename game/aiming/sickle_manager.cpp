#include "game/aiming/sickle_manager.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "game/aiming/people_controller.h"

namespace game {

void SickleManager::Describe(engine::ComponentType<SickleManager>& type) {
  type.Field("SickleP", &SickleManager::SickleP);
}

void SickleManager::Init(engine::Node* bornparent, PeopleController* people, const WeaponQueue& attackTypes) {
  peopleController = people;
  beadPos = people ? people->beadPos : nullptr;
  bornPos = people ? people->bornPos : nullptr;
  bornParent = bornparent;
  m_attckType = attackTypes;
  isend = false;
  isHideSickle = false;
  isThrow = false;
  readyNum = 0;
  shootIndex = 0;
  if (!m_attckType.empty()) ChangeWeapon(m_attckType[0]);
}

void SickleManager::ChangeWeapon(AttackType attackType) {
  engine::Node* weapon = peopleController ? peopleController->weapon.Get() : nullptr;
  if (!weapon) return;
  for (int i = 0; i < weapon->ChildCount(); ++i) weapon->Child(i)->SetActive(false);
  const int k = static_cast<int>(attackType);
  if (k >= 0 && k <= 2) {
    if (engine::Node* model = weapon->Child(k)) model->SetActive(true);
  }
}

}  // namespace game

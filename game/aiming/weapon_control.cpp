#include "game/aiming/weapon_control.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "game/aiming/sickle_manager.h"

namespace game {
namespace {

constexpr int kIconSpacing = 46;  // UI units between icon centres

}  // namespace

void weaponControl::Describe(engine::ComponentType<weaponControl>& /*type*/) {}

void weaponControl::Awake() {
  weapons.clear();
  for (int i = 0; i < GetNode().ChildCount(); ++i) weapons.emplace_back(GetNode().Child(i));
}

void weaponControl::Start() {
  if (SickleManager* throws = SickleManager::Instance()) throws->shootAction.Add(this, &weaponControl::Shoot);
}

void weaponControl::SetWeaponNumOnStart() {
  pianyi = 0;
  SickleManager* throws = SickleManager::Instance();
  weaponNum = throws ? static_cast<int>(throws->m_attckType.size()) : 0;
  SetWeaponNum();
}

void weaponControl::Shoot() {
  weaponNum -= 1;
  pianyi += 1;
  SetWeaponNum();
}

void weaponControl::SetWeaponNum() {
  for (const auto& icon : weapons) {
    if (!icon) continue;
    icon->SetActive(false);
    if (engine::Node* overlay = icon->Child(0)) overlay->SetActive(false);
  }
  const int count = static_cast<int>(weapons.size());
  for (int i = 0; i < weaponNum && i < count; ++i) {
    engine::Node* icon = weapons[i].Get();
    if (!icon) continue;
    icon->SetActive(true);
    const int x = kIconSpacing * i - (kIconSpacing / 2) * (weaponNum - 1);
    icon->SetLocalPosition({static_cast<float>(x), icon->LocalPosition().y, 0.0f});
  }
  if (!weapons.empty() && weapons[0]) {
    if (engine::Node* overlay = weapons[0]->Child(0)) overlay->SetActive(true);
  }
}

}  // namespace game

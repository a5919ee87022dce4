/*
 * Shows what is left of the weapon queue as a centred row of icons. Awake collects the icon nodes
 * and Start subscribes to the throws; SetWeaponNumOnStart has to follow the throw manager's Init,
 * because it reads the queue's size. Each shot moves one throw from weaponNum to pianyi, and
 * SetWeaponNum redraws the row from these two.
 */
#include "game/aiming/weapon_control.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "game/aiming/sickle_manager.h"

namespace game {
namespace {

constexpr int kIconSpacing = 46;  // UI units between icon centres

}  // namespace

void weaponControl::Describe(engine::ComponentType<weaponControl>& type) {
  type.Field("img_red", &weaponControl::img_red).Field("img_color", &weaponControl::img_color);
}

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
  // Throws beyond the number of icon nodes are not drawn.
  for (int i = 0; i < weaponNum && i < count; ++i) {
    engine::Node* icon = weapons[i].Get();
    if (!icon) continue;
    icon->SetActive(true);
    // Half the spacing is 23, so three icons stand at -46, 0 and 46, and two at -23 and 23.
    const int x = kIconSpacing * i - (kIconSpacing / 2) * (weaponNum - 1);
    icon->SetLocalPosition({static_cast<float>(x), icon->LocalPosition().y, 0.0f});
    // Skips the throws already made: after one throw of {Sickle, RPG}, pianyi is 1 and icon 0
    // shows RPG.
    ShowKind(*icon, pianyi + i);
  }
  if (!weapons.empty() && weapons[0]) {
    if (engine::Node* overlay = weapons[0]->Child(0)) overlay->SetActive(true);
  }
}

void weaponControl::ShowKind(engine::Node& icon, int queueIndex) {
  const SickleManager* throws = SickleManager::Instance();
  if (!throws || queueIndex < 0 || queueIndex >= static_cast<int>(throws->m_attckType.size())) return;
  const int k = static_cast<int>(throws->m_attckType[static_cast<std::size_t>(queueIndex)]);
  if (k < 0 || k > 2) return;
  // A kind without a sprite in the list leaves the icon's present sprite in place.
  if (auto* image = icon.GetComponent<engine::Image>(); image && k < static_cast<int>(img_color.size())) {
    image->sprite = img_color[static_cast<std::size_t>(k)];
  }
  engine::Node* overlay = icon.Child(0);
  if (auto* image = overlay ? overlay->GetComponent<engine::Image>() : nullptr;
      image && k < static_cast<int>(img_red.size())) {
    image->sprite = img_red[static_cast<std::size_t>(k)];
  }
}

}  // namespace game

// The row of weapon icons on the main screen: one icon per throw left, the
// next throw marked by its overlay.
#pragma once

#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/sprite.h"

namespace engine {
class Node;
}

namespace game {

class weaponControl : public engine::Component {
 public:
  static void Describe(engine::ComponentType<weaponControl>& type);

  // Collects the icon nodes: the children of this node, in order.
  void Awake() override;
  // Follows the throws: adds Shoot to the throw manager's shootAction.
  void Start() override;

  // A new level: no throw made yet, every throw of the queue left.
  void SetWeaponNumOnStart();
  // One throw made.
  void Shoot();
  // Redraws the icons: the throws left, 46 units apart, centred on x = 0.
  void SetWeaponNum();
  // The throws left.
  int GetWeaponNum() const { return weaponNum; }

  // The queue offset of the first icon: the throws made so far.
  int Pianyi() const { return pianyi; }

  // By weapon kind: the overlay marking the next throw, and the icon.
  std::vector<engine::SpriteRef> img_red;
  std::vector<engine::SpriteRef> img_color;

 private:
  void ShowKind(engine::Node& icon, int queueIndex);

  std::vector<engine::Ref<engine::Node>> weapons;
  int weaponNum = 0;
  int pianyi = 0;
};

}  // namespace game

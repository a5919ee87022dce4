// The controller in every level template: on creation it registers with the
// level manager, fits the level camera to the screen and hands the player,
// the spawn parent and the weapon queue to the throw manager and the icons.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "game/aiming/attack_type.h"

namespace engine {
class Node;
}

namespace game {

class PeopleController;

class LevelController : public engine::Component {
 public:
  static void Describe(engine::ComponentType<LevelController>& type);

  void Awake() override;

  // Vertical field of view in degrees for a screen: 48 at 750 x 1334,
  // growing with taller screens, clamped to 48..64.
  static float FieldOfViewFor(int screenWidth, int screenHeight);

  // The parent under which the level's projectiles are spawned.
  engine::Ref<engine::Node> bornParent;
  engine::Ref<PeopleController> peopleController;
  // The level's main camera; its node has a second camera on child 0.
  engine::Ref<engine::Camera> _mainCamara;
  // The weapon queue: one entry per throw, in throw order.
  WeaponQueue attackType;
  // The fewest throws left at the pass that earn two and three stars.
  int star2Num = 0;
  int star3Num = 0;
};

}  // namespace game

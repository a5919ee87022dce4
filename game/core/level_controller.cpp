/*
 * Connects a newly created level to the managers and the interface outside it, all within Awake.
 * The level manager learns of this controller, the level's cameras get one common field of view,
 * and the throw manager receives what it needs before the weapon icons are set. A target that is
 * missing is skipped and the other steps still run.
 */
#include "game/core/level_controller.h"

#include <algorithm>

#include "engine/assets/field_codecs.h"
#include "game/aiming/attack_type_names.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "game/aiming/people_controller.h"
#include "game/aiming/sickle_manager.h"
#include "game/aiming/weapon_control.h"
#include "game/core/level_manager.h"
#include "game/core/scene_vocabulary.h"
#include "game/ui/main_panel.h"

namespace game {
namespace {

// Height to width of the 750 x 1334 screen the levels were framed for.
constexpr float kReferenceAspect = 1.7786666f;
constexpr float kReferenceFieldOfView = 48.0f;
constexpr float kMaxFieldOfView = 64.0f;

}  // namespace

void LevelController::Describe(engine::ComponentType<LevelController>& type) {
  type.Field("bornParent", &LevelController::bornParent)
      .Field("peopleController", &LevelController::peopleController)
      .Field("_mainCamara", &LevelController::_mainCamara)
      .Field("attackType", &LevelController::attackType)
      .Field("star2Num", &LevelController::star2Num)
      .Field("star3Num", &LevelController::star3Num);
}

float LevelController::FieldOfViewFor(int screenWidth, int screenHeight) {
  // The casts avoid integer division. A 1080 x 2340 screen gives 2.1667 / 1.7787 * 48, about 58.5;
  // a 1536 x 2048 one gives about 36 and is raised to 48. The upper limit takes hold at a height
  // to width of about 2.37.
  const float f = static_cast<float>(screenHeight) / static_cast<float>(screenWidth) / kReferenceAspect *
                  kReferenceFieldOfView;
  return std::clamp(f, kReferenceFieldOfView, kMaxFieldOfView);
}

void LevelController::Awake() {
  if (LevelManager* levels = LevelManager::Instance()) levels->levelController = this;

  if (_mainCamara) {
    const float fieldOfView = FieldOfViewFor(GetWorld().ScreenWidth(), GetWorld().ScreenHeight());
    _mainCamara->fieldOfView = fieldOfView;
    engine::Node* second = _mainCamara->GetNode().Child(structure::kCameraSecondChild);
    if (auto* camera = second ? second->GetComponent<engine::Camera>() : nullptr) camera->fieldOfView = fieldOfView;
  }

  if (SickleManager* throws = SickleManager::Instance()) throws->Init(bornParent, peopleController, attackType);
  // Comes after Init, so the throw manager has been given this level's queue by the time the icons
  // are set.
  if (weaponControl* icons = MainPanel::Panel().weaponControl.Get()) icons->SetWeaponNumOnStart();
}

}  // namespace game

/*
 * Exposes the player character's scene references and weapon poses as fields, and connects the
 * character to the throw manager: Start hands over the node to turn, and IsOver passes an
 * animation's signal on to the throw gate.
 */
#include "game/aiming/people_controller.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "game/aiming/sickle_manager.h"

namespace game {

void PeopleController::Describe(engine::ComponentType<PeopleController>& type) {
  type.Field("weapon", &PeopleController::weapon)
      .Field("aim", &PeopleController::aim)
      .Field("puppetMaster", &PeopleController::puppetMaster)
      .Field("bornPos", &PeopleController::bornPos)
      .Field("beadPos", &PeopleController::beadPos)
      .Field("v1", &PeopleController::v1)
      .Field("v2", &PeopleController::v2)
      .Field("r1", &PeopleController::r1)
      .Field("r2", &PeopleController::r2)
      .Field("yuanpian", &PeopleController::yuanpian);
}

// Counts as one gate call; without a manager the signal is dropped.
void PeopleController::IsOver() {
  if (SickleManager* throws = SickleManager::Instance()) throws->ReadyToAttack();
}

void PeopleController::Start() {
  if (SickleManager* throws = SickleManager::Instance()) throws->player = GetNode().Parent();
}

}  // namespace game

/*
 * Copies the rotation of the level's main camera to the node in every late update, so the node
 * stays square to the view.
 */
#include "game/characters/face_camera.h"

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"

namespace game {

void FaceCamera::Describe(engine::ComponentType<FaceCamera>& /*type*/) {}

void FaceCamera::LateUpdate() {
  // Looked up until a camera exists, then kept.
  if (!camera_) {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels || !levels->levelController || !levels->levelController->_mainCamara) return;
    camera_ = &levels->levelController->_mainCamara->GetNode();
  }
  GetNode().SetRotation(camera_->Rotation());
}

}  // namespace game

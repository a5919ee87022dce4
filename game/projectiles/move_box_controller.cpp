/*
 * Hands the whole motion to the tween system in Awake: one linear, blendable move that loops
 * without end, built from the two described fields.
 */
#include "game/projectiles/move_box_controller.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace game {

void MoveBoxController::Describe(engine::ComponentType<MoveBoxController>& type) {
  type.Field("dir", &MoveBoxController::dir).Field("Time", &MoveBoxController::Time);
}

void MoveBoxController::Awake() {
  engine::Tweens(GetWorld())
      .BlendableLocalMoveBy(GetNode(), dir, Time)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game

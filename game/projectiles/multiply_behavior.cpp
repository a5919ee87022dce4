/*
 * Exposes as a named field the number that Move::Multiply splits by.
 */
#include "game/projectiles/multiply_behavior.h"

#include "engine/assets/field_codecs.h"

namespace game {

void MultiplyBehavior::Describe(engine::ComponentType<MultiplyBehavior>& type) {
  type.Field("multiplyNum", &MultiplyBehavior::multiplyNum);
}

}  // namespace game

// A multiply gate: a projectile passing its trigger splits into copies.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class MultiplyBehavior : public engine::Component {
 public:
  static void Describe(engine::ComponentType<MultiplyBehavior>& type);

  // 3: two copies at -10 and +10 degrees; 2: one copy at -5 and the
  // projectile turns +5; any other value: none.
  int multiplyNum = 1;
};

}  // namespace game

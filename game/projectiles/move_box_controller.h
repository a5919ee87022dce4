// A box that moves by `dir` (local units) over `Time` seconds and back,
// for ever; its moves add up with any other such move on the node.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace game {

class MoveBoxController : public engine::Component {
 public:
  static void Describe(engine::ComponentType<MoveBoxController>& type);
  void Awake() override;

  engine::Vec3 dir{0.0f};
  float Time = 1.0f;
};

}  // namespace game

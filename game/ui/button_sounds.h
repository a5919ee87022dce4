// A click for every button of the interface: on its first frame it adds a
// handler to each Button below its node (inactive ones included) that plays
// the button click effect.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class ButtonSounds : public engine::Component {
 public:
  static void Describe(engine::ComponentType<ButtonSounds>&) {}

  void Start() override;

 private:
  void OnClick();
};

}  // namespace game

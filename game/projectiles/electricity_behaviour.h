// An electrified zone: an enemy body entering its trigger is electrocuted.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class ElectricityBehaviour : public engine::Component {
 public:
  static void Describe(engine::ComponentType<ElectricityBehaviour>& type);
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game

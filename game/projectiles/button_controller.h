// A button in a level: pressed by a sickle's ray or a rocket, it blows up
// or hides its targets, once, and sinks.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/enum_names.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Node;
}

namespace game {

class ButtonController : public engine::Component {
 public:
  enum class ButtonType { Boom = 0, xiaoshi = 1 };

  static void Describe(engine::ComponentType<ButtonController>& type);

  void BeingHit();

  // The nodes the button blows up or hides.
  std::vector<engine::Ref<engine::Node>> target;
  ButtonType type = ButtonType::Boom;

  bool WasHit() const { return BeHit; }

 private:
  // Blows one target up; false when its blast met an enemy already dead,
  // which ends the press there.
  bool Explode(engine::Node& node);

  bool BeHit = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::ButtonController::ButtonType> {
  static constexpr std::pair<std::string_view, game::ButtonController::ButtonType> entries[] = {
      {"Boom", game::ButtonController::ButtonType::Boom}, {"xiaoshi", game::ButtonController::ButtonType::xiaoshi}};
};

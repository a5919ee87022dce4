// Keeps its node turned as the level camera is, every frame after the
// walks and animations have moved it: a sign above a figure (an enemy's
// emote) then faces the player whichever way the figure turns or walks,
// never edge-on.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Node;
}

namespace game {

class FaceCamera : public engine::Component {
 public:
  static void Describe(engine::ComponentType<FaceCamera>& type);
  void LateUpdate() override;

 private:
  engine::Ref<engine::Node> camera_;
};

}  // namespace game

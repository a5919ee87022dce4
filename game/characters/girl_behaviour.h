// The hostage: held by a rope until the level is passed, when the rope's
// parts drop and shrink away and she stands up; on a fail the rope hides.
#pragma once

#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Node;
}

namespace game {

class girlBehaviour : public engine::Component {
 public:
  static void Describe(engine::ComponentType<girlBehaviour>& type);

  // Follows the pass and fail events until either comes or she is destroyed.
  void Awake() override;
  void OnDestroy() override;

  engine::Ref<engine::Animator> animator2;
  // The rope holding her, with rigid bodies and colliders on its parts.
  engine::Ref<engine::Node> shengzi;

 private:
  void GameWin();
  void GameFail();
  void Unsubscribe();
};

}  // namespace game

// The three game events of a level (start, pass, fail) and the flag that
// tells whether the current level has already ended.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/callback.h"
#include "game/core/base_manager.h"

namespace game {

class GameManager : public BaseManager<GameManager> {
 public:
  static void Describe(engine::ComponentType<GameManager>& type);

  // isEnd = false, then the start handlers.
  void GameStart();
  // isEnd = true, then the pass handlers. Its caller checks isEnd first.
  void GamePass();
  // Nothing when the level has already ended; else isEnd = true, then the
  // fail handlers.
  void GameFail();

  engine::Action startAction;
  engine::Action passAction;
  engine::Action failAction;
  // True from a pass or fail until the next start.
  bool isEnd = false;
};

}  // namespace game

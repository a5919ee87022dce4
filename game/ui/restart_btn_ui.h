// Makes the button on its node restart the level while it is being played;
// after a pass or a fail the click does nothing (the panels take over).
#pragma once

#include "engine/core/component.h"

namespace game {

class RestartBtnUI : public engine::Component {
 public:
  // Adds the click handler to the button on this node.
  void Start() override;

 private:
  void OnClick();
};

}  // namespace game

// Waits on the main screen for the press that dismisses the tap-to-start
// hint: in the first frame with a press it removes itself and starts the
// game, which lets that same press begin the aim. Presses on a button, and
// the second tap of a button just clicked, are left to the interface.
#pragma once

#include "engine/core/component.h"

namespace game {

class TapToStart : public engine::Component {
 public:
  void Update() override;
};

}  // namespace game

/*
 * Hooks one click handler onto the buttons present when Start runs; a button created below the
 * node later gets none from here.
 */
#include "game/ui/button_sounds.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "game/audio/audio_manager.h"
#include "game/core/effect_indices.h"

namespace game {

void ButtonSounds::Start() {
  for (engine::Button* button : GetNode().GetComponentsInChildren<engine::Button>(true)) {
    button->onClick.Add(this, &ButtonSounds::OnClick);
  }
}

void ButtonSounds::OnClick() { AudioManager::PlaySFX(sounds::kButtonClick); }

}  // namespace game

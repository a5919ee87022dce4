// The sound toggle button: a click switches sound and shows the on or the
// off sprite. Until the first click it shows the sprite the scene gives it.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace game {

class AudioBtnUI : public engine::Component {
 public:
  static void Describe(engine::ComponentType<AudioBtnUI>& type);

  // Takes the button and image of its node and listens to the clicks.
  void Awake() override;

  void OnClick();
  // Shows vibratorOnSprite when `isVibratorEnable` (here: sound is on),
  // else vibratorOffSprite.
  void UpdateInfo(bool isVibratorEnable);

  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Image> btnImg;
  // Shown while sound is on and while it is off; set in the scene.
  engine::SpriteRef vibratorOnSprite;
  engine::SpriteRef vibratorOffSprite;
};

}  // namespace game

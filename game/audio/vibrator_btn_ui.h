// The vibration toggle button: a click switches vibration (and gives a
// pulse when it has just been switched on) and the button shows the on or
// off sprite. On an iPad or iPod it hides itself.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace game {

class VibratorBtnUI : public engine::Component {
 public:
  static void Describe(engine::ComponentType<VibratorBtnUI>& type);

  // Takes the button and image of its node; hides the node on an iPad or
  // iPod, else listens to the clicks.
  void Awake() override;
  // The first frame: subscribes to the switch, which shows the state now.
  void Start() override;

  void OnClick();
  void UpdateInfo(bool isVibratorEnable);

  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Image> btnImg;
  // Shown while vibration is on and while it is off; set in the scene.
  engine::SpriteRef vibratorOnSprite;
  engine::SpriteRef vibratorOffSprite;

 private:
  bool _isFirstLoad = false;
};

}  // namespace game

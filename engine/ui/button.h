// A button: a control that raises onClick when the pointer presses it and
// is released over it (see UiInputSystem), or when Click is called.
//
//   button->onClick.Add(this, &Win::OnBtnBtnClick);
//
// Its look: the target graphic (the Image on its node unless content names
// another) is tinted by the color of its state; the renderer multiplies
// the image's color by CurrentTint.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

class Image;

class Button : public Component {
 public:
  static void Describe(ComponentType<Button>& type);

  Action onClick;
  // A button that is not interactable takes pointer hits but never clicks.
  bool interactable = true;
  Ref<Image> targetGraphic;
  Vec4 normalColor{1.0f};
  Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Takes the node's Image as the target graphic when none is set, and gives
  // the node a RectTransform when it has none.
  void Awake() override;
  void OnDisable() override { pressed_ = false; }

  // Enabled, on an active node, and interactable.
  bool IsInteractable() const;
  // Raises onClick when interactable; returns whether it did.
  bool Click();

  // Held down by a press that began on it, with the pointer still over it.
  bool IsPressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }
  // The tint of the current state: disabled, pressed or normal.
  Vec4 CurrentTint() const;

 private:
  bool pressed_ = false;
};

}  // namespace engine

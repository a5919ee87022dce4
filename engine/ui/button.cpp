/*
 * Decides whether a button reacts and which tint it shows. Click and CurrentTint both ask
 * IsInteractable first, so a disabled button shows disabledColor even while pressed_ is true.
 */
#include "engine/ui/button.h"

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Button::Awake() {
  if (!GetNode().GetComponent<RectTransform>()) GetNode().AddComponent<RectTransform>();
  // Stays null when the node has no Image.
  if (!targetGraphic) targetGraphic = GetNode().GetComponent<Image>();
}

bool Button::IsInteractable() const { return interactable && IsActiveAndEnabled(); }

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

Vec4 Button::CurrentTint() const {
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

}  // namespace engine

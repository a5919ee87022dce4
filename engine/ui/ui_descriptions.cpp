// The authored fields of the user-interface components, as content names them.
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_enum_names.h"
#include "engine/ui/ui_field_codecs.h"

namespace engine {

// The strings are the content format and the member pointers are the code's side, so a member can
// be renamed freely but a string cannot without changing content files. The values of renderMode
// and scaleMode are spelled as in ui_enum_names.h.
void Canvas::Describe(ComponentType<Canvas>& type) {
  type.Field("renderMode", &Canvas::renderMode)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("sortOrder", &Canvas::sortOrder);
}

// The anchored position binds to the private AuthoredVec2, whose codec in ui_field_codecs.h sets
// the authored flag; a plain Vec2 would lose whether content gave a value. The layout bookkeeping,
// laidOut_ and usedReference_, is run-time state and stays out.
void RectTransform::Describe(ComponentType<RectTransform>& type) {
  type.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

// Content says "imageType" where the member is just type, so searching for one does not find the
// other.
void Image::Describe(ComponentType<Image>& type) {
  type.Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("imageType", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillAmount", &Image::fillAmount)
      .Field("raycastTarget", &Image::raycastTarget);
}

// The alignment is written by name, such as "UpperLeft", not as a number.
void Text::Describe(ComponentType<Text>& type) {
  type.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("bold", &Text::bold)
      .Field("bestFit", &Text::bestFit);
}

// Only settings are listed; whether the button is held down comes from the input system through
// SetPressed.
void Button::Describe(ComponentType<Button>& type) {
  type.Field("interactable", &Button::interactable)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor);
}

}  // namespace engine

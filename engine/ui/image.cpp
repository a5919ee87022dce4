/*
 * Hands an image's fill settings and its node's rectangle to the free function that works out the
 * shape to draw.
 */
#include "engine/ui/image.h"

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Image::Awake() {
  if (!GetNode().GetComponent<RectTransform>()) GetNode().AddComponent<RectTransform>();
}

FillSettings Image::Fill() const {
  return {type, fillMethod, fillOrigin, fillClockwise, fillAmount};
}

ImageShape Image::VisibleShape() const {
  const RectTransform* rect = GetNode().GetComponent<RectTransform>();
  // Qualified because the plain name would find this member function instead.
  return engine::VisibleShape(Fill(), rect ? rect->Rect() : UiRect{});
}

}  // namespace engine

// An image: a sprite (or, without one, a plain colored rectangle) drawn in
// its node's RectTransform, tinted by `color`, whole or filled in part.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/math/math.h"
#include "engine/ui/image_fill.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image : public Component {
 public:
  static void Describe(ComponentType<Image>& type);

  // Null: a plain rectangle of `color`.
  SpriteRef sprite;
  // RGBA 0..1; multiplies the sprite's pixels.
  Vec4 color{1.0f};
  // Content names it "imageType" ("type" names the component).
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  // Share shown by a Filled image, 0..1.
  float fillAmount = 1.0f;
  // Whether the image takes pointer hits (and so counts as a control).
  bool raycastTarget = true;

  // Gives the node a RectTransform when it has none.
  void Awake() override;

  FillSettings Fill() const;
  // The part to draw, in the node's rectangle space.
  ImageShape VisibleShape() const;
};

}  // namespace engine

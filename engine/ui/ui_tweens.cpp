/*
 * Builds each tween from a getter that reads the component's current value and a setter that
 * writes every step back to it. SetTarget then ties the tween to the object whose lifetime it
 * follows.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/node.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The targets are reached through raw pointers: each tween is dropped
// before it runs once its target is destroyed.

Tween DOFillAmount(Image& image, float target, float seconds) {
  Image* i = &image;
  return Tweens(image.GetWorld())
      .To([i] { return i->fillAmount; }, [i](float amount) { i->fillAmount = amount; }, target, seconds)
      .SetTarget(image);
}

Tween DOColor(Image& image, const Vec4& target, float seconds) {
  Image* i = &image;
  return Tweens(image.GetWorld())
      .To([i] { return i->color; }, [i](const Vec4& color) { i->color = color; }, target, seconds)
      .SetTarget(image);
}

// DOColor writes alpha too, so the two running on one image overwrite each other's alpha.
Tween DOFade(Image& image, float alpha, float seconds) {
  Image* i = &image;
  return Tweens(image.GetWorld())
      .To([i] { return i->color.a; }, [i](float a) { i->color.a = a; }, alpha, seconds)
      .SetTarget(image);
}

// The position travels as a Vec3 whose z is 0 and dropped on writing. The key is the node, but the
// lifetime watched is the rectangle's, since the lambdas hold the rectangle.
Tween DOAnchorPos(RectTransform& rect, const Vec2& target, float seconds) {
  RectTransform* r = &rect;
  return Tweens(rect.GetWorld())
      .To([r] { return Vec3(r->AnchoredPosition(), 0.0f); },
          [r](const Vec3& position) { r->SetAnchoredPosition(Vec2(position)); }, Vec3(target, 0.0f), seconds)
      .SetTarget(static_cast<const void*>(&rect.GetNode()), Ref<Object>(&rect));
}

}  // namespace engine

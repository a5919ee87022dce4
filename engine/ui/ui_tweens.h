// Tweens of the user interface, on the world's TweenSystem.
//
// The image tweens are keyed by the image, so KillTweensOf(&image) stops
// them; DOAnchorPos is keyed by the rectangle's node, like the node's own
// tweens, so KillTweensOf(&node) stops it. All are dropped once their
// target is destroyed.
#pragma once

#include "engine/math/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Image;
class RectTransform;

Tween DOFillAmount(Image& image, float target, float seconds);
Tween DOColor(Image& image, const Vec4& target, float seconds);
// Only the alpha; red, green and blue stay free for others to change.
Tween DOFade(Image& image, float alpha, float seconds);
Tween DOAnchorPos(RectTransform& rect, const Vec2& target, float seconds);

}  // namespace engine

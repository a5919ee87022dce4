/*
 * Plays a panel's entrance from values recorded beforehand: Capture stores the backdrop's alpha
 * and the other children's scales, and Play animates back to them. Capture therefore has to run
 * first, while the panel still stands as authored.
 */
#include "game/ui/panel_entrance.h"

#include "engine/core/node.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void PanelEntrance::Capture(engine::Node& panel) {
  resting_.clear();
  engine::Node* backdrop = panel.Child(0);
  backdrop_ = backdrop ? backdrop->GetComponent<engine::Image>() : nullptr;
  if (backdrop_) backdropAlpha_ = backdrop_->color.a;
  // Starts at 1 because child 0 is the backdrop, which fades instead of popping.
  for (int i = 1; i < panel.ChildCount(); ++i) resting_.emplace_back(panel.Child(i), panel.Child(i)->LocalScale());
}

void PanelEntrance::Play(engine::Node& panel) {
  engine::TweenSystem& tweens = engine::Tweens(panel.GetWorld());
  if (engine::Image* backdrop = backdrop_.Get()) {
    tweens.KillTweensOf(backdrop);
    backdrop->color.a = 0.0f;
    engine::DOFade(*backdrop, backdropAlpha_, kFadeSeconds);
  }
  for (auto& [child, authored] : resting_) {
    engine::Node* node = child.Get();
    if (!node) continue;
    // Read before the pop shrinks the node: a fitted scale of 0.8 starts at 0.4 and returns to
    // 0.8.
    const engine::Vec3 resting = node->Name() == "scale" ? node->LocalScale() : authored;
    tweens.KillTweensOf(node);
    node->SetLocalScale(resting * kPopFrom);
    tweens.Scale(*node, resting, kPopSeconds).SetEase(engine::Ease::OutBack);
  }
}

}  // namespace game

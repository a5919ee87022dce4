// How the win and fail panels come in: the dimming backdrop (the panel's
// child 0) fades in while every other child pops from half its size to its
// own with an overshoot. The game's rules do not wait for it: the panel's
// buttons work from the first frame.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/ui/image.h"

namespace engine {
class Node;
}

namespace game {

class PanelEntrance {
 public:
  // Seconds of the pop and of the backdrop's fade.
  static constexpr float kPopSeconds = 0.35f;
  static constexpr float kFadeSeconds = 0.25f;
  // The children's share of their size as the pop starts.
  static constexpr float kPopFrom = 0.5f;

  // Remembers each child's scale and the backdrop's alpha as authored, so
  // that an entrance cut short (a restart stops every tween) never leaves a
  // smaller panel for the next one.
  void Capture(engine::Node& panel);
  // Starts the entrance. The child named "scale" rests at the scale it has
  // now (its fit to the screen); the others at their authored scale.
  void Play(engine::Node& panel);

 private:
  std::vector<std::pair<engine::Ref<engine::Node>, engine::Vec3>> resting_;
  engine::Ref<engine::Image> backdrop_;
  float backdropAlpha_ = 1.0f;
};

}  // namespace game

// What an Animator shows this frame, layer by layer, for the renderer.
#pragma once

#include <optional>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace engine {

struct AnimatorStatePose {
  const AnimatorState* state = nullptr;  // owned by the animator's controller
  float clipTime = 0.0f;                 // seconds into the clip
  float normalizedTime = 0.0f;           // played time / clip length; counts loops
};

struct AnimatorLayerPose {
  const AnimatorLayer* layer = nullptr;
  float weight = 1.0f;  // the layer's weight, 0..1
  AnimatorStatePose current;
  // During a cross-fade: the state fading out; `blend` is the weight of
  // `current` against it, rising from 0 to 1 over the fade. Without a fade
  // `blend` is 1.
  std::optional<AnimatorStatePose> previous;
  float blend = 1.0f;
};

struct AnimatorPose {
  std::vector<AnimatorLayerPose> layers;
};

}  // namespace engine

// Game time of one world: frame time, scaled time, the fixed physics step.
#pragma once

namespace engine {

struct Time {
  // Seconds of scaled game time since the world began.
  double time = 0.0;
  // Scaled seconds of the current frame (frame seconds x timeScale).
  float deltaTime = 0.0f;
  // Unscaled seconds of the current frame.
  float unscaledDeltaTime = 0.0f;
  // Unscaled seconds since the world began.
  double unscaledTime = 0.0;
  // 0 stands game time still: no physics step, scaled waits and tweens wait.
  float timeScale = 1.0f;
  // Seconds of one physics step.
  float fixedDeltaTime = 0.02f;
  // Frames ticked so far; the frame being ticked has this number.
  long frameCount = 0;
};

}  // namespace engine

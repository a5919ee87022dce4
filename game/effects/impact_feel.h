// What a hit feels like, on top of the rules: the camera shakes on kills
// and blasts, a struck enemy flashes white, and the kill that wins the
// level plays out in slow motion.
//
// None of it changes a rule. The shake moves only the drawn view (the
// camera's shakeOffset), the flash only the drawn color (each renderer's
// flash), and the slow motion only lowers the time scale after the level
// is already won, so the game-time delays that follow simply take longer.
// Shake and flash fade by real (unscaled) frame time, the same in a window
// and headless, so runs repeat frame for frame.
#pragma once

#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/core/base_manager.h"

namespace engine {
class Node;
}

namespace game {

class ImpactFeel : public BaseManager<ImpactFeel> {
 public:
  static void Describe(engine::ComponentType<ImpactFeel>& type);

  float shakeDistance = 0.22f;     // world units of view offset at strength 1
  float shakeSeconds = 0.3f;       // real seconds for a shake to die away
  float killShake = 0.35f;         // strength of the shake of a kill
  float flashSeconds = 0.12f;      // real seconds of a hit's white flash
  float slowMotionScale = 0.3f;    // time scale while the winning kill plays out
  float slowMotionSeconds = 0.5f;  // real seconds of it

  // Shakes the level camera; strength 1 is the largest shake. A new shake
  // takes over when it is at least as strong as what is left of the last.
  void Shake(float strength);
  // Every renderer under `root` flashes white and fades back.
  void Flash(engine::Node& root);
  // An enemy was killed: it flashes and the camera shakes.
  void Kill(engine::Node& enemy);

  // The shake's view offset `elapsed` real seconds into a shake of
  // `strength`: a fast wobble that dies away over shakeSeconds.
  engine::Vec3 ShakeOffset(float strength, float elapsed) const;
  // The strength of the shake now playing; 0 when none plays.
  float ShakeStrength() const { return shakeStrength_; }
  bool InSlowMotion() const { return slowMotionLeft_ > 0.0f; }

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Flashing {
    engine::Ref<engine::Renderer> renderer;
    float left = 0.0f;  // real seconds
  };

  void OnPass();
  void OnStart();
  void EndSlowMotion();
  void UpdateShake(float seconds);
  void UpdateFlashes(float seconds);
  engine::Camera* LevelCamera() const;

  float shakeStrength_ = 0.0f;
  float shakeElapsed_ = 0.0f;
  float slowMotionLeft_ = 0.0f;
  std::vector<Flashing> flashing_;
  std::vector<engine::Ref<engine::Camera>> shaken_;  // cameras given an offset
};

// Shakes the level camera once its node has its placement (the first frame
// of the effect it sits on), by `strength` times the node's scale, so an
// explosion placed at 2.5 shakes more than one at 1.5.
class ShakeOnSpawn : public engine::Component {
 public:
  static void Describe(engine::ComponentType<ShakeOnSpawn>& type);

  float strength = 0.3f;

  void Start() override;
};

}  // namespace game

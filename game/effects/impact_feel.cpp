/*
 * Turns hits and level events into timed effects that LateUpdate advances once per frame. Shake
 * and Flash record a strength or a time left, and the update methods then write the faded values
 * to cameras and renderers. GameManager's passAction begins slow motion and its startAction cuts
 * it short. Other code also sets the time scale, so it is changed here only while it holds the
 * expected value.
 */
#include "game/effects/impact_feel.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "game/core/game_manager.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"

namespace game {
namespace {

constexpr float kTwoPi = 6.2831853f;
// Two unrelated wobble rates (per second), so the view shakes along a
// scribble rather than a line.
constexpr float kWobbleX = 23.0f;
constexpr float kWobbleY = 17.0f;

}  // namespace

void ImpactFeel::Describe(engine::ComponentType<ImpactFeel>& type) {
  type.Field("shakeDistance", &ImpactFeel::shakeDistance)
      .Field("shakeSeconds", &ImpactFeel::shakeSeconds)
      .Field("killShake", &ImpactFeel::killShake)
      .Field("flashSeconds", &ImpactFeel::flashSeconds)
      .Field("slowMotionScale", &ImpactFeel::slowMotionScale)
      .Field("slowMotionSeconds", &ImpactFeel::slowMotionSeconds);
}

void ImpactFeel::Awake() {
  RegisterInstance();
  // Without a manager at this point nothing is subscribed: shakes and flashes still work, but slow
  // motion never begins.
  if (GameManager* manager = GameManager::Instance()) {
    manager->passAction.Add(this, &ImpactFeel::OnPass);
    manager->startAction.Add(this, &ImpactFeel::OnStart);
  }
}

void ImpactFeel::OnDestroy() {
  if (GameManager* manager = GameManager::Instance()) {
    manager->passAction.Remove(this, &ImpactFeel::OnPass);
    manager->startAction.Remove(this, &ImpactFeel::OnStart);
  }
}

void ImpactFeel::Shake(float strength) {
  // What is left falls linearly. Halfway through a shake of strength 1 it is 0.5, so a kill's 0.35
  // is ignored; after 0.21 of 0.3 seconds it is 0.3 and the kill takes over. The 1e-3 floor
  // prevents division by zero.
  const float left = shakeStrength_ * std::max(0.0f, 1.0f - shakeElapsed_ / std::max(shakeSeconds, 1e-3f));
  strength = std::clamp(strength, 0.0f, 1.0f);
  if (strength < left) return;
  shakeStrength_ = strength;
  shakeElapsed_ = 0.0f;
}

void ImpactFeel::Flash(engine::Node& root) {
  for (engine::Renderer* renderer : root.GetComponentsInChildren<engine::Renderer>()) {
    renderer->flash = 1.0f;
    // A renderer already flashing has its time restarted; a second entry would make two countdowns
    // write the same flash value.
    auto same = [renderer](const Flashing& f) { return f.renderer.Get() == renderer; };
    const auto found = std::find_if(flashing_.begin(), flashing_.end(), same);
    if (found != flashing_.end()) {
      found->left = flashSeconds;
    } else {
      flashing_.push_back({renderer, flashSeconds});
    }
  }
}

void ImpactFeel::Kill(engine::Node& enemy) {
  Flash(enemy);
  Shake(killShake);
}

engine::Vec3 ImpactFeel::ShakeOffset(float strength, float elapsed) const {
  const float fade = 1.0f - elapsed / std::max(shakeSeconds, 1e-3f);
  if (fade <= 0.0f || strength <= 0.0f) return engine::Vec3(0.0f);
  // Squaring the fade makes the shake die quickly at first: halfway through at strength 1 the
  // reach is 0.22 * 0.25 = 0.055 units. The differing phases below keep the two axes out of step.
  const float reach = shakeDistance * strength * fade * fade;
  return engine::Vec3(reach * std::sin(kTwoPi * kWobbleX * elapsed + 0.5f),
                      reach * std::sin(kTwoPi * kWobbleY * elapsed + 2.0f), 0.0f);
}

// The kill that wins the level slows time; a new level or a pause (time
// scale 0 from the developer keys) is left as it is.
void ImpactFeel::OnPass() {
  if (slowMotionSeconds <= 0.0f) return;
  engine::Time& time = GetWorld().GetTime();
  // Any scale other than 1 belongs to a pause or a slow motion already running, so neither is
  // overridden.
  if (time.timeScale != 1.0f) return;
  time.timeScale = slowMotionScale;
  slowMotionLeft_ = slowMotionSeconds;
}

void ImpactFeel::OnStart() {
  if (InSlowMotion()) EndSlowMotion();
}

void ImpactFeel::EndSlowMotion() {
  slowMotionLeft_ = 0.0f;
  engine::Time& time = GetWorld().GetTime();
  // Restores normal speed only if the slow scale is still set. If P froze the game meanwhile, the
  // scale is 0 rather than 0.3 and the freeze stays.
  if (time.timeScale == slowMotionScale) time.timeScale = 1.0f;
}

void ImpactFeel::LateUpdate() {
  // Unscaled time keeps the lengths in real seconds; with scaled time, 0.5 seconds at scale 0.3
  // would last about 1.67.
  const float seconds = GetWorld().GetTime().unscaledDeltaTime;
  if (slowMotionLeft_ > 0.0f) {
    slowMotionLeft_ -= seconds;
    if (slowMotionLeft_ <= 0.0f) EndSlowMotion();
  }
  UpdateShake(seconds);
  UpdateFlashes(seconds);
}

void ImpactFeel::UpdateShake(float seconds) {
  // Last frame's offsets are cleared before any early return, so a finished shake or a change of
  // level camera leaves no view displaced.
  for (const auto& camera : shaken_) {
    if (camera) camera->shakeOffset = engine::Vec3(0.0f);
  }
  shaken_.clear();
  if (shakeStrength_ <= 0.0f) return;
  shakeElapsed_ += seconds;
  const engine::Vec3 offset = ShakeOffset(shakeStrength_, shakeElapsed_);
  // A zero offset marks the end of the shake; clearing the strength stops further work until the
  // next Shake.
  if (offset == engine::Vec3(0.0f)) {
    shakeStrength_ = 0.0f;
    return;
  }
  engine::Camera* camera = LevelCamera();
  // The elapsed time has already advanced, so a shake runs out even while there is no level
  // camera.
  if (!camera) return;
  // The level camera and the cameras riding on it draw the same view.
  for (engine::Camera* each : camera->GetNode().GetComponentsInChildren<engine::Camera>()) {
    each->shakeOffset = offset;
    shaken_.emplace_back(each);
  }
}

void ImpactFeel::UpdateFlashes(float seconds) {
  for (Flashing& f : flashing_) {
    f.left -= seconds;
    // The value reaches 0 in the same pass that drops the entry below, so no renderer stays partly
    // white. With 0.06 of 0.12 seconds left it is 0.5.
    if (f.renderer) f.renderer->flash = std::max(f.left, 0.0f) / std::max(flashSeconds, 1e-3f);
  }
  std::erase_if(flashing_, [](const Flashing& f) { return !f.renderer || f.left <= 0.0f; });
}

engine::Camera* ImpactFeel::LevelCamera() const {
  const LevelManager* levels = LevelManager::Instance();
  const LevelController* level = levels ? levels->levelController.Get() : nullptr;
  return level ? level->_mainCamara.Get() : nullptr;
}

void ShakeOnSpawn::Describe(engine::ComponentType<ShakeOnSpawn>& type) {
  type.Field("strength", &ShakeOnSpawn::strength);
}

void ShakeOnSpawn::Start() {
  ImpactFeel* feel = ImpactFeel::Instance();
  if (!feel) return;
  const engine::Vec3 scale = GetNode().LossyScale();
  // Dividing by the square root of 3 turns a uniform scale's vector length back into the scale
  // itself: 2.5 gives 0.3 * 2.5 = 0.75. Shake clamps larger results to 1.
  feel->Shake(strength * glm::length(scale) / std::sqrt(3.0f));
}

}  // namespace game

/*
 * Keeps one world's tweens in a list of shared states and advances, pauses or kills them. Add
 * wraps a driver in a state, stores it and returns a Tween built on it. The control calls and the
 * frame advance walk a Snapshot, because callbacks may change the list under them. An ended state
 * stays in tweens_ until the next advance reaches DropEnded, so queries must test Ended.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween_state.h"

namespace engine {

Tween TweenSystem::Add(std::unique_ptr<TweenDriver> driver, float seconds, std::string what) {
  // Negated so that NaN, which fails every comparison, is caught along with negative durations.
  if (!(seconds >= 0.0f)) {
    Log::Warning("tween: " + what + ": duration " + std::to_string(seconds) +
                 " s is not a duration; it completes at once");
    seconds = 0.0f;
  }
  auto state = std::make_shared<TweenState>(std::move(driver), seconds, std::move(what));
  tweens_.push_back(state);
  return Tween(state);
}

Tween TweenSystem::AddOnNode(Node& node, std::unique_ptr<TweenDriver> driver, float seconds,
                             const std::string& kind) {
  return Add(std::move(driver), seconds, kind + " of node '" + node.Name() + "'").SetTarget(node);
}

// The copied pointers keep each state alive through the walk, even if a callback empties tweens_.
std::vector<std::shared_ptr<TweenState>> TweenSystem::Snapshot() const {
  std::vector<std::shared_ptr<TweenState>> live;
  for (const auto& state : tweens_) {
    if (!state->Ended()) live.push_back(state);
  }
  return live;
}

void TweenSystem::DropEnded() {
  std::erase_if(tweens_, [](const auto& state) { return state->Ended(); });
}

void TweenSystem::AdvanceTweens(float scaledSeconds, float unscaledSeconds) {
  // Callbacks may kill tweens or make new ones: walk a copy, so the new
  // ones wait for the next frame, and skip any that ended meanwhile.
  for (const auto& state : Snapshot()) state->Advance(scaledSeconds, unscaledSeconds);
  DropEnded();
}

int TweenSystem::KillTweensOf(const void* key, bool complete) {
  int count = 0;
  for (const auto& state : Snapshot()) {
    // Ended is tested again because an earlier Kill in this loop may have ended this one too; it
    // is then not counted.
    if (state->key != key || state->Ended()) continue;
    state->Kill(complete);
    ++count;
  }
  return count;
}

int TweenSystem::PauseTweensOf(const void* key) {
  int count = 0;
  for (const auto& state : Snapshot()) {
    if (state->key != key) continue;
    state->paused = true;
    // Counts tweens that were already paused as well.
    ++count;
  }
  return count;
}

int TweenSystem::PlayTweensOf(const void* key) {
  int count = 0;
  for (const auto& state : Snapshot()) {
    if (state->key != key) continue;
    state->paused = false;
    ++count;
  }
  return count;
}

void TweenSystem::KillAll(bool complete) {
  // Tweens made by callbacks during this loop are not in the snapshot and keep running.
  for (const auto& state : Snapshot()) state->Kill(complete);
}

int TweenSystem::ActiveCount() const { return static_cast<int>(Snapshot().size()); }

bool TweenSystem::IsTweening(const void* key) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [key](const auto& state) { return !state->Ended() && state->key == key; });
}

void TweenSystem::Shutdown() {
  // The world is going: its nodes are about to be deleted, so no callback
  // runs any more.
  tweens_.clear();
}

TweenSystem& Tweens(World& world) {
  if (auto* system = world.GetSystem<TweenSystem>()) return *system;
  return world.AddSystem(std::make_unique<TweenSystem>());
}

}  // namespace engine

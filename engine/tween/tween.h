// A handle to one tween, cheap to copy. It is weak: once the tween has
// finished or been killed every call on it does nothing, so a handle may be
// kept and used without checking. Settings chain:
//
//   Tweens(world).Scale(*weapon, Vec3(1.0f), 0.5f)
//       .SetEase(Ease::OutBack)
//       .OnComplete([this] { isHideSickle = false; });
//
// Timing settings (ease aside) take effect only before the tween starts,
// i.e. in the frame that creates it.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_options.h"

namespace engine {

class TweenState;

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

  Tween& SetEase(Ease ease);
  // Seconds before the first change; OnUpdate is not called meanwhile.
  Tween& SetDelay(float seconds);
  // `count` passes in all (kLoopForever: without end).
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // The target is an offset from the value the tween starts from.
  Tween& SetRelative(bool relative = true);
  // The key that KillTweensOf, PauseTweensOf and PlayTweensOf match. When
  // `alive` is given the tween is dropped, without callbacks other than
  // OnKill, once that object is destroyed.
  Tween& SetTarget(const void* key, Ref<Object> alive = nullptr);
  // Keyed by an engine object, and dropped when it is destroyed.
  template <typename T>
    requires std::is_base_of_v<Object, T>
  Tween& SetTarget(T& object) {
    return SetTarget(static_cast<const void*>(&object), Ref<Object>(&object));
  }
  // Follows unscaled time, so it keeps running while the time scale is 0.
  Tween& SetUnscaled(bool unscaled = true);
  // Path tweens only: turns the node to look along the path. `lookAhead`
  // is the share of the path ahead to look at (0: along the tangent at the
  // current point); `modelForward` is the node's own forward direction, in
  // its local space, that is turned to face that way, y up.
  Tween& SetLookAhead(float lookAhead, const Vec3& modelForward = kForward);

  // After every frame that changed the value, the last one included.
  Tween& OnUpdate(std::function<void()> callback);
  // Once, after the final value has landed (after the last pass).
  Tween& OnComplete(std::function<void()> callback);
  // Once, whenever the tween ends: completed, killed or dropped.
  Tween& OnKill(std::function<void()> callback);

  void Pause();
  void Play();
  // Stops the tween where it stands; with `complete` it first jumps to its
  // end value and calls OnComplete.
  void Kill(bool complete = false);

  // Not finished, not killed.
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  // Seconds played in the current pass, the delay not counted; 0 when inactive.
  float Elapsed() const;
  // Seconds of one pass; 0 when inactive.
  float Duration() const;

 private:
  std::shared_ptr<TweenState> Live() const;

  std::weak_ptr<TweenState> state_;
};

}  // namespace engine

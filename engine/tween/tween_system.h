// The tweens of one world. The world advances them once a frame, after the
// timed routines and before LateUpdate, in the order they were made; a
// tween made during that advance (in a callback) first moves in the next
// frame. Tweens on scaled time stand still while the time scale is 0.
//
// Node tweens are keyed by their node, so KillTweensOf(&node) stops them,
// and are dropped, silently, once their node is destroyed. Stopping never
// completes a tween (no OnComplete) unless asked to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_options.h"

namespace engine {

class TweenDriver;
class TweenState;

class TweenSystem final : public WorldSystem {
 public:
  // --- Node tweens (target values read at the start, after the delay) ----
  Tween Move(Node& node, const Vec3& worldTarget, float seconds);
  Tween LocalMove(Node& node, const Vec3& localTarget, float seconds);
  // Only the local y; x and z stay free for others to change.
  Tween LocalMoveY(Node& node, float localY, float seconds);
  // Euler angles in degrees, in world or local space.
  Tween Rotate(Node& node, const Vec3& eulerDegrees, float seconds, RotateMode mode = RotateMode::Fast);
  Tween LocalRotate(Node& node, const Vec3& eulerDegrees, float seconds, RotateMode mode = RotateMode::Fast);
  // The shortest way to a rotation.
  Tween Rotate(Node& node, const Quat& target, float seconds);
  Tween LocalRotate(Node& node, const Quat& target, float seconds);
  Tween Scale(Node& node, const Vec3& localScale, float seconds);
  // Adds `delta` to the local position over the tween, a frame's share at a
  // time, so several such tweens and outside changes add up.
  Tween BlendableLocalMoveBy(Node& node, const Vec3& delta, float seconds);
  // From where the node stands now through `points` (world, or the
  // parent's space for LocalPath) at constant speed. `resolution` is the
  // number of samples per segment that measure a curve's length.
  Tween Path(Node& node, std::vector<Vec3> worldPoints, float seconds, PathType type = PathType::Linear,
             PathMode mode = PathMode::Full3D, int resolution = 10);
  Tween LocalPath(Node& node, std::vector<Vec3> localPoints, float seconds, PathType type = PathType::Linear,
                  PathMode mode = PathMode::Full3D, int resolution = 10);

  // --- Plain values ------------------------------------------------------
  Tween Value(float from, float to, float seconds, std::function<void(float)> setter);
  // Rounded to the nearest whole number. Int(0, 0, t, ...) is a delay of t
  // seconds that KillAll cancels.
  Tween Int(int from, int to, float seconds, std::function<void(int)> setter);
  // From the getter's value at the start to `target`. Give such a tween a
  // target (SetTarget) so that it can be stopped with the thing it changes.
  Tween To(std::function<float()> getter, std::function<void(float)> setter, float target, float seconds);
  Tween To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& target,
           float seconds);
  Tween To(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter, const Vec4& target,
           float seconds);

  // --- Control -----------------------------------------------------------
  // Each returns the number of tweens it reached.
  int KillTweensOf(const void* key, bool complete = false);
  int PauseTweensOf(const void* key);
  int PlayTweensOf(const void* key);
  void KillAll(bool complete = false);
  // Tweens that have not ended.
  int ActiveCount() const;
  bool IsTweening(const void* key) const;

  void AdvanceTweens(float scaledSeconds, float unscaledSeconds) override;
  void Shutdown() override;

 private:
  Tween Add(std::unique_ptr<TweenDriver> driver, float seconds, std::string what);
  Tween AddOnNode(Node& node, std::unique_ptr<TweenDriver> driver, float seconds, const std::string& kind);
  Tween AddPath(Node& node, std::vector<Vec3> points, float seconds, PathType type, int resolution, bool local);
  std::vector<std::shared_ptr<TweenState>> Snapshot() const;
  void DropEnded();

  std::vector<std::shared_ptr<TweenState>> tweens_;
};

// The world's tween system, added on first use.
TweenSystem& Tweens(World& world);

}  // namespace engine

// Drives a rotation (world or local, chosen by the accessors) to a target:
// the shortest way, or through the Euler difference.
#pragma once

#include <functional>

#include "engine/tween/tween_driver.h"

namespace engine {

struct RotationAccess {
  std::function<Quat()> get;
  std::function<void(const Quat&)> set;
};

class RotationDriver final : public TweenDriver {
 public:
  // Euler target in degrees, RotateMode Fast or FastBeyond360.
  RotationDriver(RotationAccess access, const Vec3& eulerDegrees, RotateMode mode);
  // A rotation target, reached the shortest way.
  RotationDriver(RotationAccess access, const Quat& target);

  void Begin(bool relative) override;
  void Apply(float share) override;
  void NextLoop(LoopType type) override;

 private:
  RotationAccess access_;
  bool throughEuler_;
  Vec3 targetEuler_{0.0f};
  bool hasQuatTarget_ = false;
  Quat targetQuat_ = IdentityQuat();
  Quat start_ = IdentityQuat();
  Quat end_ = IdentityQuat();
  Vec3 startEuler_{0.0f};
  Vec3 endEuler_{0.0f};
};

}  // namespace engine

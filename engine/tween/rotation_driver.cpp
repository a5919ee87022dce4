/*
 * Begin reads the current rotation and fixes both ends of the change, Apply writes a rotation
 * between them, and NextLoop moves both ends on for incremental loops. The ends are kept as
 * quaternions, with Euler angles beside them for turns that must not be shortened.
 */
#include "engine/tween/rotation_driver.h"

namespace engine {

RotationDriver::RotationDriver(RotationAccess access, const Vec3& eulerDegrees, RotateMode mode)
    : access_(std::move(access)), throughEuler_(mode == RotateMode::FastBeyond360), targetEuler_(eulerDegrees) {}

RotationDriver::RotationDriver(RotationAccess access, const Quat& target)
    : access_(std::move(access)), throughEuler_(false), hasQuatTarget_(true), targetQuat_(glm::normalize(target)) {}

void RotationDriver::Begin(bool relative) {
  start_ = access_.get();
  startEuler_ = EulerFromQuat(start_);
  if (hasQuatTarget_) {
    end_ = relative ? glm::normalize(start_ * targetQuat_) : targetQuat_;
    return;
  }
  endEuler_ = relative ? startEuler_ + targetEuler_ : targetEuler_;
  end_ = QuatFromEuler(endEuler_);
}

void RotationDriver::Apply(float share) {
  if (throughEuler_) {
    // Blending the angles keeps whole turns: from 0 to 720 degrees, a share of 0.25 gives 180
    // degrees.
    access_.set(QuatFromEuler(startEuler_ * (1.0f - share) + endEuler_ * share));
  } else if (share == 1.0f) {
    access_.set(end_);  // exact: spherical interpolation rounds
  } else if (share == 0.0f) {
    access_.set(start_);
  } else {
    access_.set(Slerp(start_, end_, share));
  }
}

void RotationDriver::NextLoop(LoopType type) {
  if (type != LoopType::Incremental) return;
  const Vec3 eulerChange = endEuler_ - startEuler_;
  // This is the turn that, applied on the left, carries the old start onto the old end.
  const Quat change = end_ * glm::inverse(start_);
  startEuler_ = endEuler_;
  endEuler_ += eulerChange;
  start_ = end_;
  end_ = glm::normalize(change * end_);
}

}  // namespace engine

/*
 * Moves a target along a path and can turn it to face its travel. Begin builds the path from the
 * start position read at construction, and it must run before Apply or an incremental NextLoop,
 * which both read path_. NextLoop changes reversed_ or offset_, and later Apply calls pick that
 * up.
 */
#include "engine/tween/path_driver.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kNoDirection = 1e-6f;

}  // namespace

Quat LookRotation(const Vec3& forward) {
  const Vec3 f = SafeNormalize(forward);
  if (f == Vec3(0.0f)) return IdentityQuat();
  Vec3 right = glm::cross(kUp, f);
  // Looking straight up or down: any right will do; keep +x.
  right = glm::length(right) < kNoDirection ? kRight : glm::normalize(right);
  const Vec3 up = glm::cross(f, right);
  // With right, up and f as columns, the rotation takes local +z to f.
  return glm::normalize(glm::quat_cast(glm::mat3(right, up, f)));
}

PathDriver::PathDriver(PositionAccess position, RotationAccess rotation, std::vector<Vec3> points, PathType type,
                       int resolution)
    : position_(std::move(position)),
      rotation_(std::move(rotation)),
      start_(position_.get()),
      points_(std::move(points)),
      type_(type),
      resolution_(resolution) {}

void PathDriver::Begin(bool relative) {
  std::vector<Vec3> through{start_};
  // Relative points are all measured from the start, not from one another.
  for (const Vec3& point : points_) through.push_back(relative ? start_ + point : point);
  path_.emplace(through, type_, resolution_);
}

void PathDriver::Apply(float share) {
  // An ease that overshoots is held at the path's ends.
  const float along = std::clamp(share, 0.0f, 1.0f);
  const Vec3 position = path_->PositionAt(along) + offset_;
  position_.set(position);
  if (!lookAlong_) return;
  const Vec3 facing = FacingAt(along, position);
  // fromModel_ acts first, turning the model's forward to +z, which LookRotation then turns to the
  // facing.
  if (facing != Vec3(0.0f)) rotation_.set(glm::normalize(LookRotation(facing) * fromModel_));
}

Vec3 PathDriver::FacingAt(float share, const Vec3& position) const {
  if (lookAhead_ > 0.0f) {
    // With a look-ahead of 0.1, share 0.95 aims at 1. At the very end the target is the position
    // itself, so the tangent is used.
    const float aheadShare = std::clamp(reversed_ ? share - lookAhead_ : share + lookAhead_, 0.0f, 1.0f);
    const Vec3 toward = SafeNormalize(path_->PositionAt(aheadShare) + offset_ - position);
    if (toward != Vec3(0.0f)) return toward;
  }
  const Vec3 tangent = path_->DirectionAt(share);
  return reversed_ ? -tangent : tangent;
}

void PathDriver::NextLoop(LoopType type) {
  // A yoyo's return pass walks the path backwards, and faces that way.
  if (type == LoopType::Yoyo) reversed_ = !reversed_;
  if (type != LoopType::Incremental) return;
  const std::vector<Vec3>& points = path_->Points();
  // Each pass starts where the last ended: a path from 0 to 3 along x begins its third pass at 6.
  offset_ += points.back() - points.front();
}

bool PathDriver::SetLookAhead(float lookAhead, const Vec3& modelForward) {
  lookAlong_ = true;
  lookAhead_ = std::clamp(lookAhead, 0.0f, 1.0f);
  const Vec3 forward = SafeNormalize(modelForward);
  fromModel_ = glm::inverse(LookRotation(forward == Vec3(0.0f) ? kForward : forward));
  return true;
}

}  // namespace engine

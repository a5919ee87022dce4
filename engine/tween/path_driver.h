// Moves a node along a path that starts where the node stood when the
// tween was made, optionally turning it to look along the way.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/tween/rotation_driver.h"
#include "engine/tween/tween_driver.h"
#include "engine/tween/tween_path.h"

namespace engine {

struct PositionAccess {
  std::function<Vec3()> get;
  std::function<void(const Vec3&)> set;
};

class PathDriver final : public TweenDriver {
 public:
  // `position` and `rotation` work in one space (world, or the parent's for
  // a local path), the space of `points`.
  PathDriver(PositionAccess position, RotationAccess rotation, std::vector<Vec3> points, PathType type,
             int resolution);

  void Begin(bool relative) override;
  void Apply(float share) override;
  void NextLoop(LoopType type) override;
  bool SetLookAhead(float lookAhead, const Vec3& modelForward) override;

 private:
  // The direction to face at `share`, or zero when there is none.
  Vec3 FacingAt(float share, const Vec3& position) const;

  PositionAccess position_;
  RotationAccess rotation_;
  Vec3 start_;
  std::vector<Vec3> points_;
  PathType type_;
  int resolution_;
  std::optional<TweenPath> path_;
  Vec3 offset_{0.0f};
  bool lookAlong_ = false;
  float lookAhead_ = 0.0f;
  bool reversed_ = false;
  // Turns the model's forward onto +z, y up.
  Quat fromModel_ = IdentityQuat();
};

// The rotation that turns +z onto `forward` with y up (or as close to up as
// the forward allows).
Quat LookRotation(const Vec3& forward);

}  // namespace engine

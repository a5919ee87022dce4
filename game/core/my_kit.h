// Scene and geometry helpers.
#pragma once

#include "engine/core/node.h"
#include "engine/math/math.h"
#include "engine/ragdoll/ragdoll_rig.h"

namespace game {

class MyKit {
 public:
  // The ragdoll rig on `node` or on its nearest ancestor; null when none.
  static engine::RagdollRig* getput(engine::Node* node);

  // Where the line through startPos and endPos meets the plane through
  // pointOnPlane with normal planeNormal. t runs from endPos (0) towards
  // startPos (1); with isLimit it is clamped to [0, 1]. A line parallel to
  // the plane follows the floating-point rules (infinities or NaN).
  static engine::Vec3 CalculateLineIntersectPanelPoint(const engine::Vec3& startPos, const engine::Vec3& endPos,
                                                       const engine::Vec3& planeNormal,
                                                       const engine::Vec3& pointOnPlane, bool isLimit);

  // Sets `node` and every node below it active or inactive.
  static void SetAllChildrenActive(engine::Node* node, bool active);
};

}  // namespace game

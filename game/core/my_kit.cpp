/*
 * Helpers for node trees and geometry: finding the nearest ragdoll rig at or above a node,
 * intersecting a line with a plane, and switching a whole subtree.
 */
#include "game/core/my_kit.h"

#include <glm/glm.hpp>

namespace game {

engine::RagdollRig* MyKit::getput(engine::Node* node) {
  for (engine::Node* n = node; n; n = n->Parent()) {
    if (auto* rig = n->GetComponent<engine::RagdollRig>()) return rig;
  }
  return nullptr;
}

engine::Vec3 MyKit::CalculateLineIntersectPanelPoint(const engine::Vec3& startPos, const engine::Vec3& endPos,
                                                     const engine::Vec3& planeNormal,
                                                     const engine::Vec3& pointOnPlane, bool isLimit) {
  const engine::Vec3 d = startPos - endPos;
  const float den = glm::dot(d, planeNormal);
  // Measured from endPos (0) to startPos (1). From end (0, 0, 0) to start (0, 4, 0), a plane at y
  // = 1 gives 1 * 4 / 16 with normal (0, 4, 0) or 1 / 4 with a unit one, so the normal's length
  // cancels out.
  float t = glm::dot(planeNormal, pointOnPlane - endPos) / den;
  if (isLimit) {
    // Comparisons with NaN are false, so NaN stays NaN.
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
  }
  return endPos + d * t;
}

void MyKit::SetAllChildrenActive(engine::Node* node, bool active) {
  node->SetActive(active);
  // Sets each descendant's own flag, so children that were hidden separately are switched on too.
  for (int i = 0; i < node->ChildCount(); ++i) SetAllChildrenActive(node->Child(i), active);
}

}  // namespace game

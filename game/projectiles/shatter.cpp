/*
 * Breaks an object whose direct children are its pieces; a child without a Rigidbody gets its
 * collider switched on but is not thrown.
 */
#include "game/projectiles/shatter.h"

#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {
namespace {

constexpr float kShatterForce = 30000.0f;

}  // namespace

void Shatter(engine::Node& breakable, engine::Collider* collider, const engine::Vec3& from) {
  if (collider) collider->SetEnabled(false);
  for (int i = 0; i < breakable.ChildCount(); ++i) {
    engine::Node* piece = breakable.Child(i);
    if (auto* pieceCollider = piece->GetComponent<engine::Collider>()) pieceCollider->SetEnabled(true);
    if (auto* body = piece->GetComponent<engine::Rigidbody>()) {
      // Physics forces do not move a kinematic body, so this comes before AddForce.
      body->isKinematic = false;
      body->AddForce(kShatterForce * engine::SafeNormalize(piece->Position() - from), engine::ForceMode::Force);
    }
  }
}

}  // namespace game

#include "game/projectiles/rope_controller.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_collider.h"
#include "engine/rope/rope_collider_registry.h"

namespace game {
namespace {

// After the cut the box moves only in the X-Y plane: position frozen along
// z, rotation about x and y.
constexpr int kCutConstraints = engine::kFreezePositionZ | engine::kFreezeRotationX | engine::kFreezeRotationY;
constexpr float kCutMass = 500.0f;
// Squared distance beyond which no control point counts as near.
constexpr float kNearest = 10000.0f;

}  // namespace

void RopeController::Describe(engine::ComponentType<RopeController>& type) {
  type.Field("boxRigidbody", &RopeController::boxRigidbody);
}

void RopeController::Awake() { solver = GetNode().GetComponent<engine::RopeSolver>(); }

void RopeController::OnEnable() {
  if (solver) solver->onCollision.Add(this, &RopeController::Solver_OnCollision);
}

void RopeController::OnDisable() {
  if (solver) solver->onCollision.Remove(this, &RopeController::Solver_OnCollision);
}

void RopeController::Solver_OnCollision(engine::RopeSolver& ropeSolver,
                                        const std::vector<engine::RopeContact>& contacts) {
  for (const engine::RopeContact& contact : contacts) {
    if (iscut) return;
    if (Cut(ropeSolver, contact)) return;
  }
}

bool RopeController::Cut(engine::RopeSolver& ropeSolver, const engine::RopeContact& contact) {
  const engine::RopeColliderRegistry* registry = engine::RopeColliderRegistry::Find(GetWorld());
  const engine::RopeColliderEntry* entry = registry ? registry->Entry(contact.collider) : nullptr;
  engine::Rope* rope = ropeSolver.ParticleActor(contact.particle);
  if (!entry || !entry->owner || !rope) return false;
  engine::Node& cutter = entry->owner->GetNode();

  int k = static_cast<int>(rope->Elements().size()) / 2;
  float best = kNearest;
  for (std::size_t i = 0; i < rope->path.size(); ++i) {
    // The control point as stored in the path, not turned into the world.
    const engine::Vec3 offset = rope->path[i].position - cutter.Position();
    const float s = glm::dot(offset, offset);
    if (s < best) {
      best = s;
      k = static_cast<int>(i);
    }
  }
  rope->Tear(k);
  rope->RebuildConstraints();
  if (boxRigidbody) {
    boxRigidbody->constraints = kCutConstraints;
    boxRigidbody->mass = kCutMass;
  }
  entry->owner->SetEnabled(false);
  iscut = true;
  return true;
}

}  // namespace game

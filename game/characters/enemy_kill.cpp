#include "game/characters/enemy_kill.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/characters/enemy_controller.h"
#include "game/characters/enemy_manager.h"
#include "game/audio/audio_manager.h"
#include "game/core/effect_indices.h"
#include "game/core/my_kit.h"
#include "game/core/scene_vocabulary.h"

namespace game {
namespace {

constexpr float kLimpWeight = 0.4f;
// The lift on top of a kill's push, world units per second given to every
// part of the limp body, so the body leaves its feet instead of folding
// where it stood; the push alone carries it away from the blow (more
// speed along it throws a sickle's kill over the arena's walls).
constexpr float kThrowLift = 3.0f;

engine::Node* CharacterNode(const engine::RagdollRig& rig) {
  engine::Node* root = rig.GetNode().Parent();
  return root ? root->Child(structure::kEnemyCharacterChild) : nullptr;
}

// Every bone the mesh has is a part of the body: of the rig or of the
// character's pose skeleton.
bool WornOn(const engine::SkinnedMeshRenderer& mesh, const engine::Node& rig, const engine::Node& character) {
  bool any = false;
  for (const engine::Ref<engine::Node>& bone : mesh.bones) {
    if (!bone) continue;
    if (!bone->IsChildOf(&rig) && !bone->IsChildOf(&character)) return false;
    any = true;
  }
  return any;
}

}  // namespace

EnemyController* EnemyOfRig(const engine::RagdollRig& rig) {
  engine::Node* character = CharacterNode(rig);
  return character ? character->GetComponent<EnemyController>() : nullptr;
}

void MakeLimp(engine::RagdollRig& rig) {
  rig.state = engine::RagdollRig::State::Dead;
  rig.pinWeight = kLimpWeight;
  rig.muscleWeight = kLimpWeight;
}

void PushBody(engine::RagdollRig& rig, float force, const engine::Vec3& from, const engine::Vec3& at) {
  const engine::Vec3 away = engine::SafeNormalize(at - from);
  engine::Node* body = rig.GetNode().Child(structure::kRigBodyRootChild);
  auto* rigidbody = body ? body->GetComponent<engine::Rigidbody>() : nullptr;
  if (rigidbody) rigidbody->AddForce(force * away, engine::ForceMode::Force);
  ThrowBody(rig);
}

void ThrowBody(engine::RagdollRig& rig) {
  const engine::Vec3 change(0.0f, kThrowLift, 0.0f);
  for (engine::Rigidbody* part : rig.GetNode().GetComponentsInChildren<engine::Rigidbody>()) {
    part->AddForce(change, engine::ForceMode::VelocityChange);
  }
}

void HideFromWeapons(engine::RagdollRig& rig) { rig.GetNode().SetLayerRecursively(layers::kDeadEnemy); }

void GreyOut(engine::RagdollRig& rig) {
  const EnemyManager* registry = EnemyManager::Instance();
  engine::Node* character = CharacterNode(rig);
  if (!registry || !character) return;
  const auto grey = [&](engine::Renderer& renderer) {
    for (auto& slot : renderer.materials) slot = registry->grayMaterial;
  };
  for (engine::Renderer* renderer : character->GetComponentsInChildren<engine::Renderer>()) grey(*renderer);
  // Clothing dressed onto him from outside his look (a scarf that took
  // over his skeleton) hangs off the enemy's root; it is his while all its
  // bones are parts of his body, and it dies with him.
  engine::Node* enemy = character->Parent();
  for (engine::SkinnedMeshRenderer* worn : enemy->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
    if (!worn->GetNode().IsChildOf(character) && WornOn(*worn, rig.GetNode(), *character)) grey(*worn);
  }
}

std::vector<engine::Ref<engine::Collider>> CollidersInSphere(engine::World& world, const engine::Vec3& center,
                                                             float radius) {
  std::vector<engine::Ref<engine::Collider>> caught;
  if (const engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(world)) {
    for (engine::Collider* collider : physics->OverlapSphere(center, radius)) caught.emplace_back(collider);
  }
  return caught;
}

bool BlastEnemies(const std::vector<engine::Ref<engine::Collider>>& caught, const engine::Vec3& pushFrom,
                  float force, const std::function<void()>& afterPush) {
  for (const auto& collider : caught) {
    if (!collider || collider->GetNode().Layer() != layers::kEnemy) continue;
    AudioManager::PlaySFX(sounds::kEnemyStruck);
    engine::RagdollRig* rig = MyKit::getput(&collider->GetNode());
    if (!rig) continue;
    rig->mode = engine::RagdollRig::Mode::Active;
    EnemyController* enemy = EnemyOfRig(*rig);
    if (!enemy) continue;
    if (enemy->isDead) return false;
    MakeLimp(*rig);
    PushBody(*rig, force, pushFrom, collider->GetNode().Position());
    if (afterPush) afterPush();
    HideFromWeapons(*rig);
    GreyOut(*rig);
    enemy->Dead();
  }
  return true;
}

}  // namespace game

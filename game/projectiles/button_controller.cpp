#include "game/projectiles/button_controller.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_system.h"
#include "game/audio/audio_manager.h"
#include "game/audio/vibrator_manager.h"
#include "game/characters/enemy_controller.h"
#include "game/characters/enemy_kill.h"
#include "game/core/my_kit.h"
#include "game/core/scene_vocabulary.h"
#include "game/effects/particle_manager.h"

namespace game {
namespace {

constexpr int kExplosionEffect = 5;
constexpr float kExplosionScale = 2.5f;
constexpr float kEffectSeconds = 3.0f;
constexpr float kBlastRadius = 3.5f;
constexpr float kBlastForce = 8000.0f;
constexpr int kEnemyStruckSound = 2;
constexpr float kSinkSeconds = 0.3f;
const engine::Vec3 kBurstEuler{-90.0f, 180.0f, 0.0f};

}  // namespace

void ButtonController::Describe(engine::ComponentType<ButtonController>& type) {
  // Content names the field "buttonType": "type" names the component itself.
  type.Field("target", &ButtonController::target).Field("buttonType", &ButtonController::type);
}

void ButtonController::BeingHit() {
  if (BeHit) return;
  switch (type) {
    case ButtonType::xiaoshi:
      for (const auto& node : target) {
        if (node) node->SetActive(false);
      }
      break;
    case ButtonType::Boom:
      for (const auto& node : target) {
        if (node && !Explode(*node)) return;
      }
      break;
  }
  BeHit = true;
  engine::Tweens(GetWorld()).LocalMoveY(GetNode(), 0.0f, kSinkSeconds).SetEase(engine::Ease::Linear);
}

bool ButtonController::Explode(engine::Node& node) {
  if (ParticleManager* particles = ParticleManager::Instance()) {
    particles->CreateParticleSystem(kExplosionEffect, nullptr, node.Position(), engine::QuatFromEuler(kBurstEuler),
                                    engine::Vec3(kExplosionScale), kEffectSeconds, true);
  }
  VibratorManager::Trigger(engine::HapticKind::Warning);
  const engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(GetWorld());
  std::vector<engine::Ref<engine::Collider>> caught;
  if (physics) {
    for (engine::Collider* collider : physics->OverlapSphere(node.Position(), kBlastRadius)) caught.emplace_back(collider);
  }
  node.SetActive(false);
  const engine::Vec3 buttonPosition = GetNode().Position();
  for (const auto& collider : caught) {
    if (!collider || collider->GetNode().Layer() != layers::kEnemy) continue;
    AudioManager::PlaySFX(kEnemyStruckSound);
    engine::RagdollRig* rig = MyKit::getput(&collider->GetNode());
    if (!rig) continue;
    rig->mode = engine::RagdollRig::Mode::Active;
    EnemyController* enemy = EnemyOfRig(*rig);
    if (!enemy) continue;
    if (enemy->isDead) return false;
    MakeLimp(*rig);
    PushBody(*rig, kBlastForce, buttonPosition, collider->GetNode().Position());
    HideFromWeapons(*rig);
    GreyOut(*rig);
    enemy->Dead();
  }
  return true;
}

}  // namespace game

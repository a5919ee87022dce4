/*
 * Carries out a button press by hiding each target or exploding it through the particle, haptic
 * and enemy blast helpers. BeHit is set only after the whole target list has been handled, and
 * from then on further hits are ignored.
 */
#include "game/projectiles/button_controller.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/audio/vibrator_manager.h"
#include "game/characters/enemy_kill.h"
#include "game/core/effect_indices.h"
#include "game/effects/particle_manager.h"

namespace game {
namespace {

constexpr float kExplosionScale = 2.5f;
constexpr float kEffectSeconds = 3.0f;
constexpr float kBlastRadius = 3.5f;
constexpr float kBlastForce = 8000.0f;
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
        // A false result leaves before BeHit is set: later targets stay untouched, the button does
        // not sink, and it can be hit again.
        if (node && !Explode(*node)) return;
      }
      break;
  }
  BeHit = true;
  engine::Tweens(GetWorld()).LocalMoveY(GetNode(), 0.0f, kSinkSeconds).SetEase(engine::Ease::Linear);
}

bool ButtonController::Explode(engine::Node& node) {
  if (ParticleManager* particles = ParticleManager::Instance()) {
    // With no parent the explosion does not hang under the target, so deactivating the target
    // below leaves it playing.
    particles->CreateParticleSystem(effects::kExplosion, nullptr, node.Position(), engine::QuatFromEuler(kBurstEuler),
                                    engine::Vec3(kExplosionScale), kEffectSeconds, true);
  }
  VibratorManager::Trigger(engine::HapticKind::Warning);
  // Gathered around the target before it is deactivated, so hiding it cannot change which
  // colliders the blast catches.
  const std::vector<engine::Ref<engine::Collider>> caught = CollidersInSphere(GetWorld(), node.Position(), kBlastRadius);
  node.SetActive(false);
  // The enemies are pushed away from the button, not from the target.
  return BlastEnemies(caught, GetNode().Position(), kBlastForce);
}

}  // namespace game

/*
 * Takes the enemies it meets through two stages. A contact, or the end of a trigger overlap, puts
 * the body node in `enemys` and starts ToKillEnemy, which makes the rig limp and watches its body
 * with a timer tween. When the body slows down or the time runs out, the node leaves the list and
 * KillEnemy runs. The list thus keeps one node from having two watches at once, and `put` carries
 * the rig from TakeLivingEnemy to its caller.
 */
#include "game/projectiles/ob_controller.h"

#include <algorithm>

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_system.h"
#include "game/audio/vibrator_manager.h"
#include "game/characters/enemy_controller.h"
#include "game/characters/enemy_kill.h"
#include "game/core/effect_indices.h"
#include "game/core/game_manager.h"
#include "game/core/layer_lookup.h"
#include "game/core/my_kit.h"
#include "game/core/scene_vocabulary.h"
#include "game/effects/particle_manager.h"
#include "game/projectiles/shatter.h"

namespace game {
namespace {

constexpr float kRestSpeed = 0.5f;     // world units per second
constexpr float kWatchDelay = 0.5f;    // seconds before the body is watched
constexpr float kWatchSeconds = 5.0f;  // then at most this long
constexpr float kSparkScale = 0.8f;
constexpr float kEffectSeconds = 3.0f;

}  // namespace

void OBController::Describe(engine::ComponentType<OBController>& /*type*/) {}

void OBController::Start() {
  if (GameManager* manager = GameManager::Instance()) manager->failAction.Add(this, &OBController::DestroyThis);
}

// Takes back the handler added in Start, with the same object and method.
void OBController::OnDestroy() {
  if (GameManager* manager = GameManager::Instance()) manager->failAction.Remove(this, &OBController::DestroyThis);
}

void OBController::DestroyThis() { GetNode().SetLayer(layers::kLanded); }

bool OBController::Holds(const engine::Node& enemy) const {
  return std::any_of(enemys.begin(), enemys.end(), [&enemy](const auto& node) { return node.Get() == &enemy; });
}

// Erasing one match is enough, since nodes are added only when Holds is false.
void OBController::Forget(const engine::Node& enemy) {
  auto it = std::find_if(enemys.begin(), enemys.end(), [&enemy](const auto& node) { return node.Get() == &enemy; });
  if (it != enemys.end()) enemys.erase(it);
}

void OBController::OnCollisionEnter(const engine::Collision& collision) {
  engine::Node* struck = collision.node.Get();
  if (!struck) return;
  if (LayerIsNamed(struck->Layer(), layer_names::kEnemy) && !Holds(*struck)) {
    enemys.emplace_back(struck);
    ToKillEnemy(*struck);
  }
  if (struck->CompareTag(tags::kBreakable)) Shatter(*struck, collision.collider.Get(), GetNode().Position());
}

void OBController::OnTriggerExit(engine::Collider& other) {
  engine::Node& node = other.GetNode();
  if (!LayerIsNamed(node.Layer(), layer_names::kEnemy) || Holds(node)) return;
  enemys.emplace_back(&node);
  ToKillEnemy(node);
}

// `put` is set even when the result is null, and is itself null without a rig. Callers may use it
// only after a non-null result.
EnemyController* OBController::TakeLivingEnemy(engine::Node& enemy) {
  engine::RagdollRig* rig = MyKit::getput(&enemy);
  put = rig;
  if (!rig) return nullptr;
  EnemyController* controller = EnemyOfRig(*rig);
  return controller && !controller->isDead ? controller : nullptr;
}

void OBController::ToKillEnemy(engine::Node& enemy) {
  if (!TakeLivingEnemy(enemy)) return;
  engine::RagdollRig* rig = put.Get();
  MakeLimp(*rig);
  // A value tween as a timer: each frame from 0.5 s to 5.5 s it checks
  // whether the body has come to rest; at the end it kills anyway.
  engine::Node* bodyNode = rig->GetNode().Child(structure::kRigBodyRootChild);
  engine::Ref<engine::Rigidbody> body = bodyNode ? bodyNode->GetComponent<engine::Rigidbody>() : nullptr;
  engine::Ref<OBController> self = this;
  engine::Ref<engine::Node> target = &enemy;
  // Run by both the update and the end of the watch. The list entry makes it happen once: after
  // Forget, later calls find Holds false and return.
  auto killIfHeld = [self, target] {
    if (!self || !target || !self->Holds(*target)) return;
    self->Forget(*target);
    self->KillEnemy(*target);
  };
  engine::Tweens(GetWorld())
      .Int(0, 0, kWatchSeconds, [](int) {})
      .SetDelay(kWatchDelay)
      .OnUpdate([body, killIfHeld] {
        // Without the delay, a body standing still at the contact would count as at rest in the
        // first frame. With no body, only the end of the watch kills.
        if (body && glm::length(body->Velocity()) < kRestSpeed) killIfHeld();
      })
      .OnComplete(killIfHeld);
}

// Looks the enemy up again because seconds may have passed since ToKillEnemy: a sickle may have
// killed it meanwhile, and `put` may hold the rig of another enemy taken since.
void OBController::KillEnemy(engine::Node& enemy) {
  EnemyController* controller = TakeLivingEnemy(enemy);
  if (!controller) return;
  engine::RagdollRig* rig = put.Get();
  MakeLimp(*rig);
  if (ParticleManager* particles = ParticleManager::Instance()) {
    particles->CreateParticleSystem(effects::kHitSpark, &enemy, enemy.Position(),
                                    engine::QuatFromEuler(enemy.Position() - GetNode().Position()),
                                    engine::Vec3(kSparkScale), kEffectSeconds, false);
  }
  // Takes one point only, but Dead() below follows whatever health is left.
  controller->HP -= 1;
  VibratorManager::Trigger(engine::HapticKind::Warning);
  HideFromWeapons(*rig);
  GreyOut(*rig);
  controller->Dead();
}

}  // namespace game

// What a projectile does on a contact and in a trigger: sickle strikes,
// breakables and barrels, the bursts of the flask and the rocket, buttons
// and multiply gates.
#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/aiming/sickle_manager.h"
#include "game/audio/audio_manager.h"
#include "game/audio/vibrator_manager.h"
#include "game/characters/enemy_controller.h"
#include "game/characters/enemy_kill.h"
#include "game/core/effect_indices.h"
#include "game/core/game_manager.h"
#include "game/core/ienumerator_kit.h"
#include "game/core/layer_lookup.h"
#include "game/core/my_kit.h"
#include "game/core/scene_vocabulary.h"
#include "game/effects/impact_feel.h"
#include "game/effects/particle_manager.h"
#include "game/projectiles/button_controller.h"
#include "game/projectiles/move.h"
#include "game/projectiles/multiply_behavior.h"

namespace game {
namespace {

constexpr float kEffectSeconds = 3.0f;
constexpr float kSparkScale = 0.8f;
constexpr float kStrikeForce = 20000.0f;
constexpr float kBlastForce = 8000.0f;
constexpr float kBarrelRadius = 3.5f;
constexpr float kBarrelScale = 2.5f;
constexpr float kBurstRadius = 2.0f;
constexpr float kBurstScale = 1.5f;
constexpr float kHealthBarSeconds = 0.2f;
constexpr float kShrinkSeconds = 0.5f;
constexpr float kLandedBurstDelay = 1.0f;
const engine::Vec3 kBurstEuler{-90.0f, 180.0f, 0.0f};

ParticleManager* Particles() { return ParticleManager::Instance(); }

}  // namespace

// Contacts without a node are dropped here, so the handlers below use other.node with no test.
void Move::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.node) return;
  switch (m_attackType) {
    case AttackType::Sickle: OnSickleColl(collision); break;
    case AttackType::Poison: OnPoisonColl(collision); break;
    case AttackType::RPG: OnRGBColl(collision); break;
  }
}

// --- The sickle -------------------------------------------------------------

void Move::OnSickleColl(const engine::Collision& other) {
  // The layer decides the sound and whether this is an enemy strike; the tag step and the
  // look-ahead then follow for other layers too, unless a branch has returned.
  engine::Node& struck = *other.node;
  const std::string layer = LayerToName(struck.Layer());
  if (layer == layer_names::kPlayer) {
    const GameManager* manager = GameManager::Instance();
    if (isend || (manager && manager->isEnd)) {
      DestroyGameObeject(nullptr);
      return;
    }
    AudioManager::PlaySFX(sounds::kPlayerStruck);
  } else if (layer == layer_names::kGirl) {
    AudioManager::PlaySFX(sounds::kHostageStruck);
  } else if (layer == layer_names::kEnemy) {
    if (!SickleStrikesEnemy(struck, other.collider.Get())) return;
  }
  SickleTagStep(struck);
  // Comes after the tag step because it tests Enabled(): a sickle that has just ended on a
  // breakable or a barrel is not traced or bounced again.
  CatchUpWithSurface(struck);
}

// Returns true when a living enemy was struck by a sickle not yet spent. The rig is set to Active
// before that is known, so a dead enemy's rig is switched as well.
bool Move::SickleStrikesEnemy(engine::Node& struck, engine::Collider* collider) {
  AudioManager::PlaySFX(sounds::kEnemyStruck);
  engine::RagdollRig* rig = MyKit::getput(&struck);
  if (!rig) return false;
  rig->mode = engine::RagdollRig::Mode::Active;
  EnemyController* enemy = EnemyOfRig(*rig);
  // A dead enemy or a spent sickle stops here, before the tag step.
  if (!enemy || enemy->isDead || isend) return false;

  const engine::Vec3 position = GetNode().Position();
  const engine::Vec3 cp = collider ? collider->ClosestPoint(position) : struck.Position();
  enemy->HP -= 1;
  if (ImpactFeel* feel = ImpactFeel::Instance()) feel->Flash(enemy->GetNode());
  if (ParticleManager* particles = Particles()) {
    particles->CreateParticleSystem(effects::kHitSpark, &struck, cp, engine::QuatFromEuler(cp - position),
                                    engine::Vec3(kSparkScale), kEffectSeconds, false);
  }
  // The bar slides to the share of health left (3 of 4 gives 0.75), after the earlier slide is
  // killed so that two do not drive it at once. isend marks the sickle as spent, so a further
  // enemy contact costs no health. Without a bar this strike leaves the sickle unspent.
  if (enemy->HPpro) {
    engine::Tweens(GetWorld()).KillTweensOf(enemy->HPpro.Get());
    engine::DOFillAmount(*enemy->HPpro, static_cast<float>(enemy->HP) / static_cast<float>(enemy->OHP),
                         kHealthBarSeconds);
    isend = true;
    enemy->GetDamage();
  }
  if (enemy->HP <= 0) {
    MakeLimp(*rig);
    PushBody(*rig, kStrikeForce, position, struck.Position());
    VibratorManager::Trigger(engine::HapticKind::Warning);
    HideFromWeapons(*rig);
    GreyOut(*rig);
    enemy->Dead();
  }
  // Sticks the sickle to the enemy. The caller's tag step still runs, but CatchUpWithSurface
  // returns at once because the component is now disabled.
  if (enemy->HPpro) DestroyGameObeject(&struck);
  return true;
}

void Move::SickleTagStep(engine::Node& struck) {
  if (struck.CompareTag(tags::kBreakableModel)) {
    BreakSui(struck);
  } else if (struck.CompareTag(tags::kBoom)) {
    ExplodeBarrel(struck);
  }
}

// The first child is the whole object, the second holds its pieces. Swaps them, shrinks the pieces
// to nothing and lets the last one's tween destroy the object; with no pieces there is no tween
// and the object stays.
void Move::BreakSui(engine::Node& struck) {
  engine::Node* intact = struck.Child(0);
  engine::Node* pieces = struck.Child(1);
  if (intact) intact->SetActive(false);
  if (pieces) {
    pieces->SetActive(true);
    engine::TweenSystem& tweens = engine::Tweens(GetWorld());
    // The callback holds the world and a Ref instead of this, as the sickle ends below, before the
    // pieces have shrunk.
    engine::World* world = &GetWorld();
    engine::Ref<engine::Node> broken = &struck;
    for (int i = 0; i < pieces->ChildCount(); ++i) {
      engine::Tween shrink = tweens.Scale(*pieces->Child(i), engine::Vec3(0.0f), kShrinkSeconds).SetEase(engine::Ease::Linear);
      if (i + 1 == pieces->ChildCount()) {
        shrink.OnComplete([world, broken] {
          if (broken) world->Destroy(broken.Get());
        });
      }
    }
  }
  // Stops motion on the object's own node, such as a MoveBoxController loop; the shrinks target
  // the pieces and go on.
  engine::Tweens(GetWorld()).KillTweensOf(&struck);
  DestroyGameObeject(nullptr);
}

void Move::ExplodeBarrel(engine::Node& struck) {
  if (ParticleManager* particles = Particles()) {
    particles->CreateParticleSystem(effects::kExplosion, nullptr, struck.Position(), engine::QuatFromEuler(kBurstEuler),
                                    engine::Vec3(kBarrelScale), kEffectSeconds, true);
  }
  VibratorManager::Trigger(engine::HapticKind::Warning);
  const std::vector<engine::Ref<engine::Collider>> caught =
      CollidersInSphere(GetWorld(), struck.Position(), kBarrelRadius);
  struck.SetActive(false);
  game::BlastEnemies(caught, GetNode().Position(), kBlastForce, [this] { isend = true; });
  DestroyGameObeject(nullptr);
}

// --- Bursts -----------------------------------------------------------------

void Move::BOOM(int type) {
  // type is the index of the effect to show. The position is copied first and serves the effect,
  // the search and the blast; the projectile ends last, whatever was caught.
  const engine::Vec3 position = GetNode().Position();
  if (ParticleManager* particles = Particles()) {
    particles->CreateParticleSystem(type, nullptr, position, engine::QuatFromEuler(kBurstEuler),
                                    engine::Vec3(kBurstScale), kEffectSeconds, true);
  }
  VibratorManager::Trigger(engine::HapticKind::Warning);
  game::BlastEnemies(CollidersInSphere(GetWorld(), position, kBurstRadius), position, kBlastForce,
                     [this] { isend = true; });
  DestroyGameObeject(nullptr);
}

// --- The flask and the rocket -------------------------------------------------

void Move::OnPoisonColl(const engine::Collision& other) {
  // A burst surface sets the flask off at once, or ends it quietly when tagged kEnd. The
  // reflecting, movable and enemy layers make it drop and burst later; on other layers the contact
  // is ignored.
  engine::Node& struck = *other.node;
  const int layer = struck.Layer();
  if (layer == layers::kBurstSurface) {
    if (struck.CompareTag(tags::kEnd)) {
      DestroyGameObeject(nullptr);
    } else {
      BOOM(effects::kPoisonBurst);
    }
    return;
  }
  if (layer != layers::kReflect && layer != layers::kMovable && layer != layers::kEnemy) return;
  // The path tween has to go first: it would keep setting the position against the fall that
  // gravity and the lifted constraints allow.
  engine::Tweens(GetWorld()).KillTweensOf(&GetNode());
  if (_rigidbody) {
    _rigidbody->useGravity = true;
    _rigidbody->constraints = 0;
  }
  GetNode().SetLayer(layers::kLanded);
  StartRoutine(IEnumeratorKit::CreateIEnumerator_Time(kLandedBurstDelay, [this] { BOOM(effects::kPoisonBurst); }));
}

// On the aim-ignored layer there is no burst. The button test is reached after a burst too, so a
// rocket that bursts on a button still presses it.
void Move::OnRGBColl(const engine::Collision& other) {
  engine::Node& struck = *other.node;
  if (struck.Layer() != layers::kAimIgnored) {
    if (struck.CompareTag(tags::kEnd)) {
      DestroyGameObeject(nullptr);
      return;
    }
    BOOM(effects::kExplosion);
  }
  if (struck.CompareTag(tags::kButton)) {
    if (auto* button = struck.GetComponent<ButtonController>()) button->BeingHit();
    VibratorManager::Trigger(engine::HapticKind::MediumImpact);
    DestroyGameObeject(nullptr);
    // Without its tag the button no longer passes the test above, so it is pressed once.
    struck.SetTag(tags::kUntagged);
  }
}

// --- Multiply gates -----------------------------------------------------------

void Move::OnTriggerEnter(engine::Collider& other) {
  // A gate already in MultiplyNodes is ignored. MakeCopy puts the gate into the copy's list too;
  // otherwise copies, which start at the gate, could split there again and again.
  engine::Node& gate = other.GetNode();
  if (!gate.CompareTag(tags::kMultiply)) return;
  const bool passed = std::any_of(MultiplyNodes.begin(), MultiplyNodes.end(),
                                  [&gate](const auto& node) { return node.Get() == &gate; });
  if (passed) return;
  Multiply(gate);
}

// From heading 90, 3 gives flights at 80, 90 and 100, and 2 gives 85 and 95. For 2 the copy is
// made before _angle changes; the other way round it would get 90. A gate without MultiplyBehavior
// counts as 0 and makes none, but is still remembered.
void Move::Multiply(engine::Node& gate) {
  const auto* behaviour = gate.GetComponent<MultiplyBehavior>();
  const int n = behaviour ? behaviour->multiplyNum : 0;
  if (n == 3) {
    MakeCopy(gate, _angle - 10.0f);
    MakeCopy(gate, _angle + 10.0f);
  } else if (n == 2) {
    MakeCopy(gate, _angle - 5.0f);
    _angle += 5.0f;
  }
  MultiplyNodes.emplace_back(&gate);
}

void Move::MakeCopy(engine::Node& gate, float heading) {
  // Copies are made from SickleP[0] whatever the type; without it there is none. They hang from
  // this projectile's parent, so when that is bornParent they put off the JudgeOver call in
  // DestroyGameObeject.
  SickleManager* throws = SickleManager::Instance();
  if (!throws || throws->SickleP.empty() || !throws->SickleP[0]) return;
  engine::Node* copy = engine::Instantiate(GetWorld(), *throws->SickleP[0], GetNode().Parent(), GetNode().Position(),
                                           engine::IdentityQuat());
  // The copy has the sickle's model but meets what this projectile meets:
  // a rocket's copies burst on walls as the rocket does, rather than fly
  // through them on the sickle's layer.
  copy->SetLayer(GetNode().Layer());
  if (Move* move = copy->GetComponent<Move>()) {
    move->Init(GetNum(heading), m_attackType);
    move->MultiplyNodes.emplace_back(&gate);
  }
}

}  // namespace game

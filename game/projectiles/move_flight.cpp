// The flight of a projectile: set-up, the sickle's ricochets, the rocket's
// straight line, the flask's arc, and the end. The sickle's look-ahead is
// in move_look_ahead.cpp.
#include <cmath>

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/motion_trail.h"
#include "engine/tween/tween_system.h"
#include "game/aiming/sickle_manager.h"
#include "game/audio/audio_manager.h"
#include "game/audio/vibrator_manager.h"
#include "game/core/effect_indices.h"
#include "game/core/ienumerator_kit.h"
#include "game/core/scene_vocabulary.h"
#include "game/effects/particle_manager.h"
#include "game/projectiles/move.h"

namespace game {
namespace {

constexpr float kMarkSeconds = 1000000.0f;  // as long as the level that holds it
constexpr float kGrowScale = 1.5f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kSpinSeconds = 0.5f;       // one full turn
constexpr float kModelTurnSeconds = 0.5f;
constexpr float kInitialRadius = 0.01f;
constexpr float kStickLayerDelay = 0.1f;

}  // namespace

void Move::Describe(engine::ComponentType<Move>& /*type*/) {}

engine::Node* Move::ModelNode() const {
  engine::Node* holder = GetNode().Child(0);
  return holder ? holder->Child(0) : nullptr;
}

void Move::Awake() {
  _rigidbody = GetNode().GetComponent<engine::Rigidbody>();
  isend = false;
  if (engine::Node* model = ModelNode()) {
    engine::Tweens(GetWorld()).Scale(*model, engine::Vec3(kGrowScale), kGrowSeconds).SetEase(engine::Ease::Linear);
  }
  AudioManager::PlaySFX(sounds::kThrow);
  AudioManager::PlayBgm(music::kFlightLoop);
}

// The angle is in degrees about the up axis. The rocket turns its node once and keeps the tweens
// it has; sickle and flask kill theirs first and then start their turns, as a later kill would end
// these as well.
void Move::Init(float angle, AttackType type) {
  m_attackType = type;
  _angle = angle;
  radius = kInitialRadius;
  if (type == AttackType::RPG) {
    GetNode().SetLocalEulerAngles({0.0f, angle, 0.0f});
    return;
  }
  if (type != AttackType::Sickle && type != AttackType::Poison) return;
  engine::TweenSystem& tweens = engine::Tweens(GetWorld());
  engine::Node* model = ModelNode();
  if (model) tweens.KillTweensOf(model);
  tweens.KillTweensOf(&GetNode());
  if (model) {
    tweens.LocalRotate(*model, {90.0f, 180.0f, -90.0f}, kModelTurnSeconds, engine::RotateMode::Fast)
        .SetEase(engine::Ease::Linear);
  }
  tweens.LocalRotate(GetNode(), {0.0f, 360.0f, 0.0f}, kSpinSeconds, engine::RotateMode::LocalAxisAdd)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}

engine::Vec3 Move::GetVelocity() const {
  return _speed * (engine::AngleAxis(_angle, engine::kUp) * engine::kForward);
}

// Adds or takes off whole turns until the angle lies from 0 to 360, both ends included: -30 gives
// 330, 725 gives 5, and 360 stays 360.
float Move::GetNum(float num) {
  while (num < 0.0f) num += 360.0f;
  while (num > 360.0f) num -= 360.0f;
  return num;
}

// Signed angle from v1 to v2 about the y axis, its sign taken from the y part of their cross
// product: (0,0,1) to (1,0,0) gives 90, the reverse gives -90.
float Move::GetAngle(const engine::Vec3& v1, const engine::Vec3& v2) {
  const float a = engine::UnsignedAngle(v1, v2);
  return v1.z * v2.x - v1.x * v2.z < 0.0f ? -a : a;
}

// The force grows in steps with the mass: below 4 it is 500, from 4 up it is 400 per whole unit
// (10.7 gives 4000), and from 49 up it stays at 20000.
float Move::PushForce(float mass) {
  if (mass >= 49.0f) return 20000.0f;
  if (mass >= 4.0f) return 400.0f * std::trunc(mass);
  return 500.0f;
}

void Move::FixedUpdate() {
  MoveSickle();
  MoveRPG();
}

void Move::MoveRPG() {
  if (m_attackType == AttackType::RPG && _rigidbody) _rigidbody->SetVelocity(GetVelocity());
}

void Move::Ricochet(const engine::Vec3& hitPoint, float distance) {
  AudioManager::PlaySFX(sounds::kRicochet);
  const engine::Vec3 v = GetVelocity();
  GetNode().SetPosition(GetNode().Position() + distance * engine::SafeNormalize(v));
  _rigidbody->SetVelocity(engine::Vec3(0.0f));
  // MoveSickle sets this before its look-ahead. Clearing it keeps the jump above out of the travel
  // that HeldInPlace measures, so a bounce leaves the held count as it is.
  flewLastStep = false;

  engine::Node* parent = GetNode().Parent();
  engine::Node* markParent = parent ? parent->Parent() : nullptr;
  if (ParticleManager* particles = ParticleManager::Instance()) {
    particles->CreateParticleSystem(effects::kRicochetMark, markParent, hitPoint, engine::IdentityQuat(), engine::Vec3(1.0f),
                                    kMarkSeconds, false);
  }

  // f points back along the flight, and a is the signed angle from there to the hit point; adding
  // it twice mirrors the way back about that line. Heading 0 with the hit straight ahead gives 180
  // + 360 = 540, wrapped to 180; with the hit at heading 315, a is 135 and the result 180 + 270 =
  // 450, wrapped to 90.
  const float f = GetNum(_angle - 180.0f);
  const float a = GetAngle(-GetVelocity(), hitPoint - GetNode().Position());
  _angle = GetNum(f + 2.0f * a);
  life -= 1;
  if (life == 0) DestroyGameObeject(nullptr);
  VibratorManager::Trigger(engine::HapticKind::Selection);
}

void Move::MovePoison(const std::vector<engine::Vec3>& arr) {
  if (arr.empty()) return;
  // The time follows the straight distance between the ends, not the length of the curve: 10 units
  // take 10 * 0.1 + 0.3 = 1.3 s.
  const float duration = glm::length(arr.front() - arr.back()) * 0.1f + 0.3f;
  engine::Ref<Move> self = this;
  engine::Tweens(GetWorld())
      .Path(GetNode(), arr, duration, engine::PathType::CatmullRom, engine::PathMode::Full3D, 10)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (!self) return;
        self->BOOM(4);
        self->DestroyGameObeject(nullptr);
      });
}

void Move::OnDestroy() {
  // DestroyGameObeject stops the loop itself and disables the component, so this stop is for a
  // projectile removed in another way.
  if (Enabled()) AudioManager::StopBgm(music::kFlightLoop);
}

// With a node, the projectile stays stuck to it with its body, collider and trail out of action;
// with null it is destroyed.
void Move::DestroyGameObeject(engine::Node* np) {
  AudioManager::StopBgm(music::kFlightLoop);
  engine::Node& root = GetNode();
  engine::TweenSystem& tweens = engine::Tweens(GetWorld());
  if (np) {
    root.SetParent(np, true);
    root.SetLocalPosition(engine::Vec3(0.0f));
    tweens.KillTweensOf(&root);
    if (_rigidbody) _rigidbody->isKinematic = true;
    if (auto* collider = root.GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (engine::Node* model = ModelNode()) {
      if (auto* trail = model->GetComponent<engine::MotionTrail>()) trail->SetEnabled(false);
    }
    engine::Ref<engine::Node> stuck = &root;
    StartRoutine(IEnumeratorKit::CreateIEnumerator_Time(kStickLayerDelay, [stuck] {
      if (stuck) stuck->SetLayerRecursively(layers::kDefault);
    }));
  } else {
    GetWorld().Destroy(&root);
    // Detached by hand so that the child count read below no longer includes this projectile.
    root.SetParent(nullptr);
  }
  tweens.KillTweensOf(&root);
  SetEnabled(false);
  SickleManager* throws = SickleManager::Instance();
  if (throws && throws->bornParent && throws->bornParent->ChildCount() == 0) throws->JudgeOver();
}

}  // namespace game

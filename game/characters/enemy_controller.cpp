/*
 * Runs one enemy from its first frame to its end. Start puts it in the EnemyManager registry, then
 * walks it along its path with a tween or, when it has no path, lets it taunt at random intervals.
 * Hits, electrocution and death come in from outside. isDead is the flag that the arrival and
 * taunt routines test when they fire, since an enemy can die while they wait. Dead takes the enemy
 * out of the registry, which can pass the level, while a one-way walker that arrives alive fails
 * it.
 */
#include "game/characters/enemy_controller.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ragdoll/ragdoll_rig.h"
#include "engine/tween/tween_system.h"
#include "game/aiming/sickle_manager.h"
#include "game/audio/audio_manager.h"
#include "game/characters/enemy_manager.h"
#include "game/core/effect_indices.h"
#include "game/core/game_manager.h"
#include "game/core/ienumerator_kit.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"
#include "game/core/scene_vocabulary.h"
#include "game/effects/impact_feel.h"

namespace game {
namespace {

constexpr int kStartEmote = 0;
constexpr int kLaughEmote = 1;
constexpr int kDeadEmote = 2;
constexpr int kTauntMinSeconds = 8;
constexpr int kTauntMaxSeconds = 15;
constexpr float kArrivalFailDelay = 0.5f;
constexpr float kDamagePause = 0.2f;
constexpr float kDieDelay = 3.0f;
constexpr int kPathResolution = 10;

}  // namespace

void EnemyController::Describe(engine::ComponentType<EnemyController>& type) {
  type.Field("Ghost", &EnemyController::Ghost)
      .Field("emos", &EnemyController::emos)
      .Field("HP", &EnemyController::HP)
      .Field("paths", &EnemyController::paths)
      .Field("isloop", &EnemyController::isloop)
      .Field("time", &EnemyController::time)
      .Field("HPpro", &EnemyController::HPpro);
}

// The rig is a sibling of this node under the enemy's root, so the search goes up one level first;
// without a parent the result is null.
engine::Node* EnemyController::RigNode() const {
  engine::Node* root = GetNode().Parent();
  return root ? root->Child(structure::kEnemyRigChild) : nullptr;
}

void EnemyController::Start() {
  if (EnemyManager* registry = EnemyManager::Instance()) registry->enemyControllers.emplace_back(this);
  animator = GetNode().GetComponent<engine::Animator>();
  ShowEmo(kStartEmote);
  OHP = HP;
  if (!paths.empty()) StartWalking();
  tiaoxin();
}

void EnemyController::StartWalking() {
  const LevelManager* levels = LevelManager::Instance();
  if (levels && levels->levelController && levels->levelController->_mainCamara) {
    camera_ = &levels->levelController->_mainCamara->GetNode();
  }
  if (animator) animator->Play(states::kWalk);
  // Local positions, because the tween moves this node in its parent's space; the path nodes must
  // be laid out in that same space. Empty references are skipped.
  std::vector<engine::Vec3> points;
  for (const auto& node : paths) {
    if (node) points.push_back(node->LocalPosition());
  }
  engine::Ref<EnemyController> self = this;
  engine::Tween walk = engine::Tweens(GetWorld())
                           .LocalPath(GetNode(), points, time, engine::PathType::Linear, engine::PathMode::Full3D,
                                      kPathResolution)
                           .SetEase(engine::Ease::Linear)
                           .OnUpdate([self] {
                             if (self) self->TurnHealthBarToCamera();
                           });
  // Only a one-way walk is kept in tweener and can arrive. A looping walk returns here, so the
  // pause in GetDamage does not hold it.
  if (isloop) {
    walk.SetLookAhead(0.0f, engine::kForward).SetLoops(-1, engine::LoopType::Restart);
    return;
  }
  // The one-way walkers' models face away from where they walk.
  walk.SetLookAhead(0.0f, -engine::kForward).OnComplete([self] {
    if (self) self->Arrive();
  });
  tweener = walk;
}

void EnemyController::TurnHealthBarToCamera() {
  if (!HPpro || !camera_) return;
  if (engine::Node* bar = HPpro->GetNode().Parent()) bar->SetRotation(camera_->Rotation());
}

void EnemyController::Arrive() {
  // An electrocuted walker arrives still walking his path; his attack would
  // cut short the fall whose end counts him out, and the level could never
  // be passed.
  if (isDead) return;
  if (animator) animator->CrossFade(states::kPug, 0.3f);
  StartRoutine(IEnumeratorKit::CreateIEnumerator_Time(kArrivalFailDelay, [this] {
    // He may have been killed in the half second since he arrived, and then the level must not
    // fail.
    if (isDead) return;
    if (SickleManager* throws = SickleManager::Instance()) throws->isend = true;
    if (GameManager* manager = GameManager::Instance()) manager->GameFail();
  }));
}

void EnemyController::tiaoxin() {
  if (isDead || !paths.empty()) return;
  const int seconds = GetWorld().GetRandom().Range(kTauntMinSeconds, kTauntMaxSeconds);
  StartRoutine(IEnumeratorKit::CreateIEnumerator_Time(static_cast<float>(seconds), [this] {
    // Tested again because he may have died during the wait. Otherwise he taunts and the call
    // below starts the next wait, so the chain ends by itself after his death.
    if (isDead || !paths.empty()) return;
    if (animator) animator->SetTrigger(states::kTiaoxin);
    tiaoxin();
  }));
}

void EnemyController::ShowEmo(int index) {
  // An index outside the list leaves the current emote showing; a valid one first switches all of
  // them off, so that two never show together.
  if (index < 0 || index >= static_cast<int>(emos.size())) return;
  for (const auto& emote : emos) {
    if (emote) emote->SetActive(false);
  }
  if (emos[static_cast<std::size_t>(index)]) emos[static_cast<std::size_t>(index)]->SetActive(true);
}

void EnemyController::GetDamage() {
  if (animator) animator->CrossFade(states::kDamage, 0.1f);
  tweener.Pause();
  StartRoutine(IEnumeratorKit::CreateIEnumerator_Time(kDamagePause, [this] { tweener.Play(); }));
}

void EnemyController::Dead() {
  AudioManager::PlaySFX(sounds::kEnemyDeath);
  if (ImpactFeel* feel = ImpactFeel::Instance()) feel->Kill(GetNode());
  if (EnemyManager* registry = EnemyManager::Instance()) registry->RemoveEnemy(this);
  isDead = true;
  // Works by node rather than through tweener, so it ends a looping walk as well.
  engine::Tweens(GetWorld()).KillTweensOf(&GetNode());
  if (Ghost) {
    engine::Node* rig = RigNode();
    engine::Node* body = rig ? rig->Child(structure::kRigBodyRootChild) : nullptr;
    // The ragdoll's body can lie away from this node, so the effect is moved to the rig's body
    // root before it plays.
    if (body) Ghost->GetNode().SetPosition(body->Position());
    Ghost->Play();
  }
  ShowEmo(kDeadEmote);
  if (HPpro && HPpro->GetNode().Parent()) HPpro->GetNode().Parent()->SetActive(false);
}

void EnemyController::BeElectrocuted() {
  if (isDead) return;
  // Set before the delay, so that a blast, a taunt or an arrival in those 3 seconds already finds
  // him dead. He stays in the registry until Dead removes him.
  isDead = true;
  if (animator) animator->CrossFade(states::kDianji, 0.02f);
  AudioManager::PlaySFX(sounds::kEnemyDeath);
  if (ImpactFeel* feel = ImpactFeel::Instance()) feel->Kill(GetNode());
  ShowEmo(kDeadEmote);
  StartRoutine(IEnumeratorKit::CreateIEnumerator_Time(kDieDelay, [this] {
    if (animator) animator->SetTrigger(states::kDie);
  }));
}

void EnemyController::PlayLaugh() {
  if (animator) animator->CrossFade(states::kLaugh, 0.3f);
  if (HPpro && HPpro->GetNode().Parent()) HPpro->GetNode().Parent()->SetActive(false);
  // Undoes the heading the path gave him; the tweens are killed below, so the walk cannot turn him
  // again.
  GetNode().SetLocalRotation(engine::IdentityQuat());
  if (engine::Node* rig = RigNode()) {
    if (auto* puppet = rig->GetComponent<engine::RagdollRig>()) puppet->SetEnabled(false);
  }
  engine::Tweens(GetWorld()).KillTweensOf(&GetNode());
  ShowEmo(kLaughEmote);
}

}  // namespace game

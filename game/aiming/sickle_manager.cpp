/*
 * Runs one throw at a time, from the pointer press to the weapon's return. Init loads the queue
 * and resets the state; Update then drives Press and Drag, which keep startpos and endpos as the
 * aim and turn the player. The release and the animation's call meet in ReadyToAttack, which
 * schedules Throw; Throw spawns the projectile, advances shootIndex and starts MoveOver. isThrow
 * and then isHideSickle keep input off from the release until the weapon has grown back.
 */
#include "game/aiming/sickle_manager.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ragdoll/ragdoll_rig.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_input_system.h"
#include "game/aiming/people_controller.h"
#include "game/core/game_manager.h"
#include "game/core/ienumerator_kit.h"
#include "game/core/scene_vocabulary.h"
#include "game/projectiles/move.h"

namespace game {
namespace {

constexpr float kCrossFade = 0.3f;           // seconds of every player cross-fade
constexpr float kWeaponToAimSeconds = 0.15f;
constexpr float kTurnSeconds = 0.1f;
constexpr float kThrowDelay = 0.1f;          // from the gate opening to the spawn
constexpr float kReturnDelay = 0.2f;         // from the spawn to the weapon's return
constexpr float kReturnGrowSeconds = 0.5f;
constexpr float kPassTurnSeconds = 0.5f;
constexpr float kPressAimPixels = 100.0f;    // the aim vector at a press, along the facing
constexpr int kWinAnimationLayer = 1;

// Without a game manager the game counts as still running.
bool GameHasEnded() {
  const GameManager* manager = GameManager::Instance();
  return manager && manager->isEnd;
}

}  // namespace

void SickleManager::Describe(engine::ComponentType<SickleManager>& type) {
  type.Field("SickleP", &SickleManager::SickleP);
}

// The game manager must already exist here, otherwise PlayPassAni is not subscribed.
void SickleManager::Awake() {
  RegisterInstance();
  if (GameManager* manager = GameManager::Instance()) manager->passAction.Add(this, &SickleManager::PlayPassAni);
}

void SickleManager::Init(engine::Node* bornparent, PeopleController* people, const WeaponQueue& attackTypes) {
  peopleController = people;
  beadPos = people ? people->beadPos : nullptr;
  bornPos = people ? people->bornPos : nullptr;
  bornParent = bornparent;
  lineRenderer = bornPos ? bornPos->GetComponent<engine::LineRenderer>() : nullptr;
  // The animator is looked up through bornPos: its parent must hold the character at a fixed child
  // index. If a node is missing, the animator stays null and later steps skip the animation.
  engine::Node* character =
      bornPos && bornPos->Parent() ? bornPos->Parent()->Child(structure::kPlayerCharacterChild) : nullptr;
  animator = character ? character->GetComponent<engine::Animator>() : nullptr;
  m_attckType = attackTypes;
  // isend starts out true, so input stays off until Init clears it.
  isend = false;
  isHideSickle = false;
  isThrow = false;
  readyNum = 0;
  shootIndex = 0;
  if (!m_attckType.empty()) ChangeWeapon(m_attckType[0]);
}

// shootIndex equals the queue's size once all throws are made. With three throws, 0 to 2 give a
// kind and 3 gives nullopt.
std::optional<AttackType> SickleManager::CurrentKind() const {
  if (shootIndex < 0 || shootIndex >= static_cast<int>(m_attckType.size())) return std::nullopt;
  return m_attckType[static_cast<std::size_t>(shootIndex)];
}

// Switches only the child models, not the weapon node itself, so the swap made in Throw stays out
// of sight until MoveOver activates the node.
void SickleManager::ChangeWeapon(AttackType attackType) {
  engine::Node* weapon = peopleController ? peopleController->weapon.Get() : nullptr;
  if (!weapon) return;
  for (int i = 0; i < weapon->ChildCount(); ++i) weapon->Child(i)->SetActive(false);
  const int k = static_cast<int>(attackType);
  if (k >= 0 && k <= 2) {
    if (engine::Node* model = weapon->Child(k)) model->SetActive(true);
  }
}

// --- The input step -------------------------------------------------------

bool SickleManager::InputIsOff() const {
  // The last test covers an empty or used-up queue: after two throws out of two, shootIndex is 2
  // and input stays off.
  return isend || isHideSickle || isThrow || GameHasEnded() ||
         shootIndex == static_cast<int>(m_attckType.size());
}

void SickleManager::Update() {
  if (InputIsOff()) return;
  const engine::InputState& input = GetWorld().Input();
  // Asked at the press's own position: the hit test of the last frame saw
  // where the pointer was before it jumped there. A press right after a
  // button click is the second tap on that button, not an aim.
  if (input.pointerPressed && !engine::PressFollowsClick(GetWorld()) &&
      (isCan || !engine::IsPointerOverControl(GetWorld(), input.pointerPosition))) {
    Press();
  }
  // Runs after Press and before the release test, so the pointer position of the releasing frame
  // still counts towards the aim.
  if (ispress) Drag();
  if (input.pointerReleased && ispress) {
    // Blocks a new press while the gate waits for its other call; ispress stays true until the
    // gate opens.
    isThrow = true;
    if (shootIndex != static_cast<int>(m_attckType.size())) ReadyToAttack();
  }
}

void SickleManager::Press() {
  if (!bornPos || !beadPos) return;
  ispress = true;
  // Uses up the permission, so it covers a single press.
  isCan = false;
  const engine::Vec3 n = engine::SafeNormalize(bornPos->Position() - beadPos->Position());
  const engine::Vec2 p = GetWorld().Input().pointerPosition;
  // Places the drag's origin behind the pointer, with world x and z read as screen x and y, so
  // that the aim vector starts out along the current throw direction and a small drag does not
  // make the player jump. With n = (0, 0, -1) and a press at (300, 500), startpos is (300, 400)
  // and the aim vector is (0, 100).
  startpos = {p.x + kPressAimPixels * n.x, p.y + kPressAimPixels * n.z, 0.0f};
  endpos = {p.x, p.y, 0.0f};
  SetLine();
  if (animator) {
    animator->CrossFade(CurrentKind() == AttackType::RPG ? states::kHidel : states::kThrow, kCrossFade);
  }
  if (engine::Node* weapon = peopleController ? peopleController->weapon.Get() : nullptr) {
    engine::TweenSystem& tweens = engine::Tweens(GetWorld());
    tweens.LocalMove(*weapon, peopleController->v2, kWeaponToAimSeconds);
    tweens.LocalRotate(*weapon, peopleController->r2, kWeaponToAimSeconds, engine::RotateMode::Fast);
  }
}

void SickleManager::Drag() {
  const engine::Vec2 pointer = GetWorld().Input().pointerPosition;
  const engine::Vec3 p{pointer.x, pointer.y, 0.0f};
  const engine::Vec3 fromStart = p - startpos;
  // Within 0.1 pixel of startpos the vector has no usable direction, so the previous aim is kept.
  if (glm::dot(fromStart, fromStart) <= 0.01f) return;
  endpos = p;
  if (player) {
    engine::TweenSystem& tweens = engine::Tweens(GetWorld());
    // Drops the turn begun in an earlier frame, so that two rotations never compete for the node.
    tweens.KillTweensOf(player.Get());
    // Lays the screen vector on the ground plane, x to x and y to z, and measures its heading from
    // world forward.
    const float yaw = GetAngle(engine::kForward, {endpos.x - startpos.x, 0.0f, endpos.y - startpos.y}, true);
    tweens.Rotate(*player, engine::Vec3(0.0f, yaw, 0.0f), kTurnSeconds, engine::RotateMode::Fast);
  }
  SetLine();
}

// --- The throw --------------------------------------------------------------

void SickleManager::ReadyToAttack() {
  // Calls are counted, not told apart: the first leaves readyNum at 1 and returns, the second
  // resets it to 0 for the next throw.
  readyNum += 1;
  if (readyNum != 2) return;
  readyNum = 0;
  isThrow = false;
  ispress = false;
  // A tween rather than a timed callback, so that a restart (which stops
  // every tween) cancels the throw.
  engine::Ref<SickleManager> self = this;
  // A tween from 0 to 0 changes no value and serves as a 0.1 s timer. The callback tests the
  // reference because the manager may be gone by then.
  engine::Tweens(GetWorld()).Int(0, 0, kThrowDelay, [](int) {}).OnComplete([self] {
    if (self) self->Throw();
  });
  // Takes over from isThrow as the flag that blocks input.
  isHideSickle = true;
  if (animator) {
    // CurrentKind still names the weapon being thrown, since shootIndex advances only in Throw.
    animator->CrossFade(CurrentKind() == AttackType::RPG ? states::kHgj : states::kAttack, kCrossFade);
  }
  Hideline();
}

// Listeners run first and still see the old shootIndex. The projectile needs that index too, while
// ChangeWeapon needs the next one: with {Sickle, RPG}, the first throw spawns the sickle, moves
// the index from 0 to 1 and readies the rocket model.
void SickleManager::Throw() {
  shootAction.Invoke();
  if (const std::optional<AttackType> kind = CurrentKind()) SpawnProjectile(*kind);
  if (engine::Node* weapon = peopleController ? peopleController->weapon.Get() : nullptr) weapon->SetActive(false);
  shootIndex += 1;
  if (const std::optional<AttackType> next = CurrentKind()) ChangeWeapon(*next);
  MoveOver();
}

void SickleManager::SpawnProjectile(AttackType kind) {
  const int k = static_cast<int>(kind);
  // Without a template or the spawn nodes nothing is spawned, yet Throw still counts the throw as
  // used.
  if (k < 0 || k > 2 || k >= static_cast<int>(SickleP.size()) || !SickleP[k] || !bornPos || !beadPos) return;
  // Takes x and z from the preview line's first point if it has one, else from bornPos; the height
  // comes from bornPos in both cases.
  const engine::Vec3 start = lineRenderer && lineRenderer->PositionCount() > 0 ? lineRenderer->positions[0]
                                                                                : bornPos->Position();
  const engine::Vec3 position{start.x, bornPos->Position().y, start.z};
  engine::Node* projectile =
      engine::Instantiate(GetWorld(), *SickleP[k], bornParent.Get(), position, engine::IdentityQuat());
  Move* move = projectile->GetComponent<Move>();
  if (!move) return;
  if (kind == AttackType::Poison) {
    // The flask gets angle 0 and the arc points in m_path; the other kinds get the heading from
    // bornPos to beadPos.
    move->Init(0.0f, AttackType::Poison);
    move->MovePoison(m_path);
  } else {
    move->Init(GetAngle(engine::kForward, beadPos->Position() - bornPos->Position(), true), kind);
  }
}

void SickleManager::MoveOver() {
  StartRoutine(IEnumeratorKit::CreateIEnumerator_Time(kReturnDelay, [this] {
    // Tested after the delay, not at the call, because the level can end in between; the weapon
    // then stays hidden.
    if (isend || GameHasEnded()) return;
    engine::Node* weapon = peopleController ? peopleController->weapon.Get() : nullptr;
    if (!weapon) return;
    weapon->SetLocalPosition(peopleController->v1);
    weapon->SetLocalEulerAngles(peopleController->r1);
    weapon->SetActive(true);
    // Saved before the node is shrunk to 0, because the tween needs the full size as its target.
    const engine::Vec3 scale = weapon->LocalScale();
    weapon->SetLocalScale(engine::Vec3(0.0f));
    engine::Ref<SickleManager> self = this;
    engine::Tweens(GetWorld())
        .Scale(*weapon, scale, kReturnGrowSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self] {
          // Input opens again 0.7 s after the spawn: 0.2 s of waiting and 0.5 s of growth.
          if (self) self->isHideSickle = false;
        });
  }));
}

// Looks only at the queue, not at bornParent, so the caller has to make sure that nothing is still
// flying. An empty queue counts as used up.
void SickleManager::JudgeOver() {
  if (shootIndex != static_cast<int>(m_attckType.size())) return;
  isend = true;
  if (GameManager* manager = GameManager::Instance()) manager->GameFail();
}

void SickleManager::PlayPassAni() {
  if (peopleController) {
    if (peopleController->puppetMaster) peopleController->puppetMaster->SetEnabled(false);
    peopleController->GetNode().SetLocalRotation(engine::IdentityQuat());
  }
  if (animator) {
    animator->SetLayerWeight(kWinAnimationLayer, 0.0f);
    animator->CrossFade(states::kWin, kCrossFade);
  }
  ispress = false;
  // Keeps input off during the celebration; Init clears it for the next level.
  isHideSickle = true;
  isThrow = false;
  if (player) {
    engine::Tweens(GetWorld()).LocalRotate(*player, engine::Vec3(0.0f, 180.0f, 0.0f), kPassTurnSeconds,
                                            engine::RotateMode::Fast);
  }
  Hideline();
  if (!bornParent) return;
  // Ending a projectile detaches it at once: take the set first.
  std::vector<engine::Ref<Move>> flying;
  for (int i = 0; i < bornParent->ChildCount(); ++i) {
    if (Move* move = bornParent->Child(i)->GetComponent<Move>()) flying.emplace_back(move);
  }
  // Each reference is tested again in case ending one projectile has removed another.
  for (const auto& move : flying) {
    if (move) move->DestroyGameObeject(nullptr);
  }
}

}  // namespace game

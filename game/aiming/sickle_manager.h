// The throw manager: turns the player's press, drag and release into a
// throw of the next weapon of the level's queue, draws the trajectory
// preview while the pointer is held, brings the weapon back to the hand,
// fails the level when the throws are used up and celebrates a pass.
#pragma once

#include <optional>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/content.h"
#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/line_renderer.h"
#include "engine/render/outline_highlight.h"
#include "game/aiming/attack_type.h"
#include "game/core/base_manager.h"

namespace engine {
class Node;
}

namespace game {

class PeopleController;

class SickleManager : public BaseManager<SickleManager> {
 public:
  static void Describe(engine::ComponentType<SickleManager>& type);

  // Registers, then celebrates every pass (PlayPassAni).
  void Awake() override;
  // The input step, every frame.
  void Update() override;

  // Sets the throw manager up for a level.
  void Init(engine::Node* bornparent, PeopleController* peopleController, const WeaponQueue& attackTypes);
  // The throw gate: the throw happens on the second of two calls (the
  // release and PeopleController.IsOver, in either order).
  void ReadyToAttack();
  // After 0.2 s brings the weapon back into the hand, unless the level ended.
  void MoveOver();
  // With every throw made and nothing left in flight, the level fails.
  void JudgeOver();
  // On a pass: the player turns round and celebrates; projectiles end.
  void PlayPassAni();

  void Showline(const engine::Vec3& pos);
  void Showline(const engine::Vec3& pos, const engine::Vec3& pos2);
  // The poison arc to `pos`: 16 points of a raised quadratic curve.
  void Showline2(const engine::Vec3& pos);
  void Hideline();

  static engine::Vec3 GetBezierPoint(float t, const engine::Vec3& start, const engine::Vec3& center,
                                     const engine::Vec3& end);
  // `center` + (`position` - `center`) turned by `angle` degrees about `axis`.
  static engine::Vec3 RotateRound(const engine::Vec3& position, const engine::Vec3& center,
                                  const engine::Vec3& axis, float angle);
  // World forward turned by `_angle` degrees about world up.
  static engine::Vec3 GetVelocity(float _angle);
  // Adds 360 while below 0, subtracts 360 while above 360 (360 stays).
  static float GetNum(float num);

  // Raised at the start of every throw.
  engine::Action shootAction;
  engine::Ref<engine::Node> bornPos;
  // The parent of projectiles in flight: its child count is their number.
  engine::Ref<engine::Node> bornParent;
  // Projectile templates by kind: sickle, poison flask, rocket.
  std::vector<engine::TemplateRef> SickleP;
  engine::Ref<PeopleController> peopleController;
  // Input and the weapon's return are off.
  bool isend = true;
  bool isHideSickle = false;
  bool isThrow = false;
  // The node that aiming turns; set by the player controller.
  engine::Ref<engine::Node> player;
  // The level's weapon queue.
  WeaponQueue m_attckType;
  // A one-shot permission to accept a press over a user-interface control.
  bool isCan = false;

  int ShootIndex() const { return shootIndex; }
  bool IsPressed() const { return ispress; }
  int ReadyNum() const { return readyNum; }
  const std::vector<engine::Vec3>& Path() const { return m_path; }
  engine::LineRenderer* Line() const { return lineRenderer.Get(); }
  engine::OutlineHighlight* Highlighted() const { return outlinable.Get(); }

 private:
  // Signed angle in degrees from v1 to v2 about world up; with isPositive
  // in [0, 360).
  static float GetAngle(const engine::Vec3& v1, const engine::Vec3& v2, bool isPositive);

  bool InputIsOff() const;
  void Press();
  void Drag();
  void SetLine();
  void ShowSicklePreview(const engine::Vec3& origin, const engine::Vec3& direction);
  void ShowRocketPreview(const engine::Vec3& origin, const engine::Vec3& direction);
  void ShowPoisonPreview();
  std::optional<engine::RaycastHit> CastAimRay(const engine::Vec3& origin, const engine::Vec3& direction) const;
  void ApplyHighlightRule(const engine::RaycastHit& hit);
  void HighlightOff();
  void Throw();
  void SpawnProjectile(AttackType kind);
  // Shows the model of the given kind in the hand, hiding the others.
  void ChangeWeapon(AttackType attackType);
  // The kind of the next throw, or nothing when the queue is used up.
  std::optional<AttackType> CurrentKind() const;

  engine::Ref<engine::Node> beadPos;
  bool ispress = false;
  engine::Vec3 startpos{0.0f};
  engine::Vec3 endpos{0.0f};
  engine::Ref<engine::LineRenderer> lineRenderer;
  engine::Ref<engine::Animator> animator;
  int readyNum = 0;
  std::vector<engine::Vec3> m_path;
  int shootIndex = 0;
  engine::Ref<engine::OutlineHighlight> outlinable;
};

}  // namespace game

// The throw manager's trajectory preview: the aiming ray, the bounce of the
// sickle, the poison arc and the highlight of the enemy the line ends on.
#include <limits>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/aiming/people_controller.h"
#include "game/aiming/sickle_manager.h"
#include "game/core/my_kit.h"
#include "game/core/scene_vocabulary.h"

namespace game {
namespace {

constexpr float kMissLength = 20.0f;      // world units of a line that meets nothing
constexpr float kArcHeight = 5.0f;        // the arc's control point above the midpoint
constexpr int kArcPoints = 16;
constexpr float kPoisonUnitsPerPixel = 0.02f;
// The bounce ray starts this far off the surface, so that it does not meet
// the surface it leaves.
constexpr float kBounceOffset = 1e-3f;

}  // namespace

// Signed angle in degrees from v1 to v2, negative when their cross product points away from up.
// With isPositive, -90 comes back as 270.
float SickleManager::GetAngle(const engine::Vec3& v1, const engine::Vec3& v2, bool isPositive) {
  float a = engine::UnsignedAngle(v1, v2);
  if (glm::dot(glm::cross(v1, v2), engine::kUp) < 0.0f) a = -a;
  if (isPositive && a < 0.0f) a += 360.0f;
  return a;
}

// Quadratic curve: t 0 gives start and t 1 gives end, while center pulls the curve without lying
// on it. At t 0.5 the weights are 0.25, 0.5 and 0.25.
engine::Vec3 SickleManager::GetBezierPoint(float t, const engine::Vec3& start, const engine::Vec3& center,
                                           const engine::Vec3& end) {
  const float u = 1.0f - t;
  return u * u * start + 2.0f * t * u * center + t * t * end;
}

// Turns the offset from center and adds it back, so the distance to center stays the same.
engine::Vec3 SickleManager::RotateRound(const engine::Vec3& position, const engine::Vec3& center,
                                        const engine::Vec3& axis, float angle) {
  return center + engine::AngleAxis(angle, axis) * (position - center);
}

// A direction rather than a speed: forward turned about the up axis.
engine::Vec3 SickleManager::GetVelocity(float _angle) { return engine::AngleAxis(_angle, engine::kUp) * engine::kForward; }

// Brings degrees into 0 to 360 with both ends allowed: -30 gives 330, 725 gives 5, and 360 stays
// 360.
float SickleManager::GetNum(float num) {
  while (num < 0.0f) num += 360.0f;
  while (num > 360.0f) num -= 360.0f;
  return num;
}

// A world without physics gives the same empty result as a ray that meets nothing, so the previews
// draw a miss for both.
std::optional<engine::RaycastHit> SickleManager::CastAimRay(const engine::Vec3& origin,
                                                            const engine::Vec3& direction) const {
  const engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(GetWorld());
  if (!physics) return std::nullopt;
  return physics->Raycast(origin, direction, engine::kUnlimitedDistance, layers::kAimRayMask);
}

void SickleManager::SetLine() {
  const std::optional<AttackType> kind = CurrentKind();
  // The previews below use peopleController->aim unchecked and rely on this test.
  if (!kind || !bornPos || !beadPos || !peopleController || !peopleController->aim) return;
  const engine::Vec3 aim = peopleController->aim->Position();
  // The ray starts above or below the aim node, at the height of bornPos; the drawn line starts at
  // the aim node itself.
  const engine::Vec3 origin{aim.x, bornPos->Position().y, aim.z};
  const engine::Vec3 direction = beadPos->Position() - bornPos->Position();
  switch (*kind) {
    case AttackType::Sickle: ShowSicklePreview(origin, direction); break;
    case AttackType::RPG: ShowRocketPreview(origin, direction); break;
    case AttackType::Poison: ShowPoisonPreview(); break;
  }
}

void SickleManager::ShowSicklePreview(const engine::Vec3& origin, const engine::Vec3& direction) {
  const engine::Vec3 aim = peopleController->aim->Position();
  const std::optional<engine::RaycastHit> hit = CastAimRay(origin, direction);
  if (!hit) {
    Showline(aim + kMissLength * engine::SafeNormalize(direction));
    HighlightOff();
    return;
  }
  ApplyHighlightRule(*hit);
  const engine::Node* struck = hit->node.Get();
  // An enemy, an end object or an aim stop ends the line here; any other surface bounces it once.
  if (struck && (struck->Layer() == layers::kEnemy || struck->CompareTag(tags::kEnd) ||
                 struck->Layer() == layers::kAimStop)) {
    Showline(hit->point);
    return;
  }
  // Normalised so that the offset and the miss length are true world distances whatever the length
  // of direction.
  const engine::Vec3 bounce = engine::SafeNormalize(engine::Reflect(direction, hit->normal));
  const std::optional<engine::RaycastHit> second = CastAimRay(hit->point + bounce * kBounceOffset, bounce);
  if (second) {
    Showline(hit->point, second->point);
    // The first hit was no enemy, so its rule has already cleared the highlight; an enemy met
    // after the bounce lights it again here.
    ApplyHighlightRule(*second);
  } else {
    Showline(hit->point, hit->point + kMissLength * bounce);
  }
}

// No bounce here: the line ends on whatever the ray meets first.
void SickleManager::ShowRocketPreview(const engine::Vec3& origin, const engine::Vec3& direction) {
  const std::optional<engine::RaycastHit> hit = CastAimRay(origin, direction);
  if (hit) {
    ApplyHighlightRule(*hit);
    Showline(hit->point);
    return;
  }
  Showline(peopleController->aim->Position() + kMissLength * engine::SafeNormalize(direction));
  HighlightOff();
}

void SickleManager::ShowPoisonPreview() {
  const engine::Vec3 aim = peopleController->aim->Position();
  // The drag moves the target over the ground plane from the aim node: 100 pixels right and 50 up
  // give 2 units along x and 1 along z. The height is that of the controller's node.
  const engine::Vec3 target{aim.x + kPoisonUnitsPerPixel * (endpos.x - startpos.x),
                            peopleController->GetNode().Position().y,
                            aim.z + kPoisonUnitsPerPixel * (endpos.y - startpos.y)};
  Showline2(target);
}

void SickleManager::ApplyHighlightRule(const engine::RaycastHit& hit) {
  engine::Node* struck = hit.node.Get();
  if (!struck || struck->Layer() != layers::kEnemy) {
    HighlightOff();
    return;
  }
  // The outline sits on the parent of the rig's node, not on the struck part. A missing link
  // anywhere in this chain leaves outline null, which switches the old highlight off below.
  engine::RagdollRig* rig = MyKit::getput(struck);
  engine::Node* enemy = rig ? rig->GetNode().Parent() : nullptr;
  engine::OutlineHighlight* outline = enemy ? enemy->GetComponent<engine::OutlineHighlight>() : nullptr;
  // Still the same enemy, or still none: nothing to switch. Otherwise the old outline goes off
  // before the new one comes on, so one at most is lit from here.
  if (outlinable.Get() == outline) return;
  if (outlinable) outlinable->SetEnabled(false);
  outlinable = outline;
  if (outlinable) outlinable->SetEnabled(true);
}

void SickleManager::HighlightOff() {
  if (!outlinable) return;
  outlinable->SetEnabled(false);
  // Forgetting the outline matters: if it were kept, ApplyHighlightRule would take the same enemy
  // as already lit and leave it dark.
  outlinable.Reset();
}

void SickleManager::Showline(const engine::Vec3& pos) {
  if (!lineRenderer) return;
  lineRenderer->SetPositions({peopleController->aim->Position(), pos});
  lineRenderer->SetEnabled(true);
}

void SickleManager::Showline(const engine::Vec3& pos, const engine::Vec3& pos2) {
  if (!lineRenderer) return;
  lineRenderer->SetPositions({peopleController->aim->Position(), pos, pos2});
  lineRenderer->SetEnabled(true);
}

// Draws the arc from the flask, the weapon's child at the index of AttackType::Poison, to pos.
// Without a flask, line and marker stay as they were.
void SickleManager::Showline2(const engine::Vec3& pos) {
  engine::Node* weapon = peopleController ? peopleController->weapon.Get() : nullptr;
  engine::Node* flask = weapon ? weapon->Child(static_cast<int>(AttackType::Poison)) : nullptr;
  if (!flask) return;
  const engine::Vec3 s = flask->Position();
  // The control point is 5 units above the midpoint, but the curve passes only 2.5 above it, as
  // center weighs half at t 0.5.
  const engine::Vec3 c = (s + pos) * 0.5f + kArcHeight * engine::kUp;
  // A new array each time: a flask already thrown keeps the one it was given.
  m_path.assign(kArcPoints, s);
  // Slot 0 already holds the start. Dividing by 15, not 16, brings the last point to t 1, so the
  // marker placed at the path's end stands on pos.
  for (int i = 1; i < kArcPoints; ++i) {
    m_path[static_cast<std::size_t>(i)] = GetBezierPoint(static_cast<float>(i) / (kArcPoints - 1), s, c, pos);
  }
  if (lineRenderer) {
    lineRenderer->SetPositions(m_path);
    lineRenderer->SetEnabled(true);
  }
  if (engine::Node* marker = peopleController->yuanpian.Get()) {
    marker->SetActive(true);
    marker->SetPosition(m_path.back());
  }
}

// Undoes whichever preview was shown: line, highlight and landing marker.
void SickleManager::Hideline() {
  if (lineRenderer) lineRenderer->SetEnabled(false);
  HighlightOff();
  if (peopleController && peopleController->yuanpian) peopleController->yuanpian->SetActive(false);
}

}  // namespace game

// The sickle's look-ahead: a fan of short rays in its path, and what the
// surface they meet does to it (push, break, press, end, reflect). Also the
// two ways a sickle whose body is stopped by the physics before its rays see
// anything still comes to an end.
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/audio/vibrator_manager.h"
#include "game/core/scene_vocabulary.h"
#include "game/projectiles/button_controller.h"
#include "game/projectiles/move.h"
#include "game/projectiles/shatter.h"

namespace game {
namespace {

constexpr int kFanRays = 180;
// A step in which the sickle covers less than this part of its travel
// counts as held back.
constexpr float kHeldTravelPart = 0.5f;
// A sickle held back this long without a break ends, seconds.
constexpr float kHeldSeconds = 0.5f;

bool OnReflectingLayer(const engine::Node& node) {
  const int layer = node.Layer();
  return layer == layers::kReflect || layer == layers::kMovable || layer == layers::kBurstSurface;
}

}  // namespace

float Move::StepLength() const { return glm::length(GetVelocity()) * GetWorld().GetTime().fixedDeltaTime; }

void Move::MoveSickle() {
  if (m_attackType != AttackType::Sickle || !_rigidbody) return;
  if (HeldInPlace()) {
    DestroyGameObeject(nullptr);
    return;
  }
  _rigidbody->SetVelocity(GetVelocity());
  stepStart = GetNode().Position();
  flewLastStep = true;
  LookAhead(StepLength());
}

bool Move::HeldInPlace() {
  if (flewLastStep) {
    const float travelled = glm::length(GetNode().Position() - stepStart);
    heldSteps = travelled < kHeldTravelPart * StepLength() ? heldSteps + 1 : 0;
  }
  return static_cast<float>(heldSteps) * GetWorld().GetTime().fixedDeltaTime >= kHeldSeconds;
}

void Move::LookAhead(float length) {
  const engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(GetWorld());
  if (!physics) return;
  engine::RayFan fan;
  fan.center = GetNode().Position();
  fan.direction = GetVelocity();
  fan.radius = radius;
  fan.length = length;
  fan.count = kFanRays;
  fan.firstAngle = -90.0f;
  fan.angleStep = 1.0f;
  fan.layerMask = layers::kSickleRayMask;
  // The nearest kept hit of the 180 rays; among equal distances the first
  // ray in fan order.
  const std::optional<engine::RaycastHit> nearest = physics->RaycastFanNearest(fan, OnReflectingLayer);
  if (!nearest || !nearest->node) return;
  const engine::RaycastHit& hit = *nearest;
  engine::Node& struck = *hit.node;

  if (struck.Layer() == layers::kMovable && hit.rigidbody) {
    const engine::Vec3 away = engine::SafeNormalize(struck.Position() - GetNode().Position());
    hit.rigidbody->AddForce(PushForce(hit.rigidbody->mass) * away, engine::ForceMode::Force);
  }
  if (struck.CompareTag(tags::kEnd)) {
    DestroyGameObeject(nullptr);
    return;
  }
  if (struck.CompareTag(tags::kBreakable)) {
    Shatter(struck, hit.collider, GetNode().Position());
  } else if (struck.CompareTag(tags::kButton)) {
    if (auto* button = struck.GetComponent<ButtonController>()) button->BeingHit();
    VibratorManager::Trigger(engine::HapticKind::MediumImpact);
    DestroyGameObeject(nullptr);
    struck.SetTag(tags::kUntagged);
    return;
  }
  Ricochet(hit.point, hit.distance);
}

void Move::CatchUpWithSurface(const engine::Node& struck) {
  if (m_attackType != AttackType::Sickle || !Enabled() || !_rigidbody || !OnReflectingLayer(struck)) return;
  LookAhead(StepLength() + BodyReach());
}

float Move::BodyReach() const {
  const auto* collider = GetNode().GetComponent<engine::Collider>();
  if (!collider) return 0.0f;
  const engine::ShapeGeometry shape = collider->WorldGeometry();
  float extent = shape.radius;
  if (shape.kind == engine::ShapeKind::Box) extent = glm::length(shape.halfExtents);
  if (shape.kind == engine::ShapeKind::Capsule) extent = shape.halfSegment + shape.radius;
  return glm::length(shape.center - GetNode().Position()) + extent;
}

}  // namespace game

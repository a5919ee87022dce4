/*
 * Compares where a limp body's landmarks lie now with a stored set. Start stores the first set and
 * the height of the mass centre; each later TimeToSleep call handles sleeping and just woken
 * bodies itself and passes the others to AtRest. A landmark out of reach or a new push leads to
 * Restart, which stores a new set. In between the set stays fixed, so slow drift adds up until it
 * counts as movement.
 */
#include "engine/ragdoll/rest_watch.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Three corners of a box, no two across its centre from each other: any
// turn of the box moves one of them.
constexpr Vec3 kBoxCorners[] = {Vec3(1.0f, 1.0f, 1.0f), Vec3(-1.0f, 1.0f, -1.0f), Vec3(1.0f, -1.0f, -1.0f)};

void MarkShape(const ShapeGeometry& shape, std::vector<Vec3>& marks) {
  switch (shape.kind) {
    case ShapeKind::Sphere:
      marks.push_back(shape.center);
      break;
    case ShapeKind::Capsule: {
      Vec3 along(0.0f);
      along[shape.axis] = shape.halfSegment;
      marks.push_back(shape.center + shape.rotation * along);
      marks.push_back(shape.center - shape.rotation * along);
      break;
    }
    case ShapeKind::Box:
      for (const Vec3& corner : kBoxCorners) marks.push_back(shape.center + shape.rotation * (shape.halfExtents * corner));
      break;
  }
}

}  // namespace

void RestWatch::Start(const std::vector<Ref<Rigidbody>>& parts) {
  limpHeight_ = CentreHeight(parts);
  fallen_ = false;
  asleep_ = false;
  woken_ = false;
  limpSteps_ = 0;
  Restart(parts);
}

bool RestWatch::TimeToSleep(const std::vector<Ref<Rigidbody>>& parts) {
  // Capped, since only reaching the limit matters and a body may lie limp without end.
  limpSteps_ = std::min(limpSteps_ + 1, kLongLimpSteps);
  const auto awake = [](const Ref<Rigidbody>& part) { return part && !part->IsSleeping(); };
  const bool wasAsleep = asleep_;
  // Empty references count as not awake, so a list with no live body left ends here as asleep.
  asleep_ = std::none_of(parts.begin(), parts.end(), awake);
  // Asleep, nothing has moved it since it was last watched.
  if (asleep_) return false;
  const auto moving = [](const Ref<Rigidbody>& part) {
    return part && glm::length(part->Velocity()) > kWakeSpeed;
  };
  // Woken: one step shows whether something is moving it.
  if (wasAsleep) {
    woken_ = true;
    return false;
  }
  if (woken_) {
    woken_ = false;
    if (std::any_of(parts.begin(), parts.end(), moving)) {
      // A struck body gets the narrow reach of 0.05 back until the count is at 100 again;
      // otherwise a slow slide could pass as rocking within 0.15.
      limpSteps_ = 0;
      Restart(parts);
      return false;
    }
  }
  // Set before the parts really sleep: if one is still awake at the next call, the body is taken
  // as woken.
  asleep_ = AtRest(parts);
  return asleep_;
}

bool RestWatch::AtRest(const std::vector<Ref<Rigidbody>>& parts) {
  marks_.clear();
  Mark(parts, marks_);
  // Differing counts, as after a collider was switched off, must count as movement, because the
  // loop indexes both lists with the same i.
  bool moved = marks_.size() != restMarks_.size() || Pushes(parts) != restPushes_;
  const float reach = limpSteps_ >= kLongLimpSteps ? kLongReach : kReach;
  for (std::size_t i = 0; !moved && i < marks_.size(); ++i) {
    moved = glm::distance(marks_[i], restMarks_[i]) > reach;
  }
  if (moved) {
    Restart(parts);
    return false;
  }
  stillSteps_ = std::min(stillSteps_ + 1, kSteps);
  // Latched: a body that went limp with its centre at 1.0 has fallen at 0.75, and a later bounce
  // does not undo it.
  fallen_ = fallen_ || CentreHeight(parts) <= limpHeight_ - kFall;
  return fallen_ && stillSteps_ >= kSteps;
}

void RestWatch::Restart(const std::vector<Ref<Rigidbody>>& parts) {
  stillSteps_ = 0;
  restMarks_.clear();
  Mark(parts, restMarks_);
  restPushes_ = Pushes(parts);
}

void RestWatch::Mark(const std::vector<Ref<Rigidbody>>& parts, std::vector<Vec3>& marks) {
  for (const Ref<Rigidbody>& part : parts) {
    const Rigidbody* body = part.Get();
    if (!body) continue;
    const Node& node = body->GetNode();
    marks.push_back(node.Position());
    for (const Collider* collider : node.GetComponents<Collider>()) {
      if (collider->Enabled() && !collider->isTrigger) MarkShape(collider->WorldGeometry(), marks);
    }
  }
}

std::uint64_t RestWatch::Pushes(const std::vector<Ref<Rigidbody>>& parts) {
  std::uint64_t pushes = 0;
  for (const Ref<Rigidbody>& part : parts) {
    if (const Rigidbody* body = part.Get()) pushes += body->Pushes();
  }
  return pushes;
}

float RestWatch::CentreHeight(const std::vector<Ref<Rigidbody>>& parts) {
  float weighted = 0.0f;
  float mass = 0.0f;
  for (const Ref<Rigidbody>& part : parts) {
    if (const Rigidbody* body = part.Get()) {
      weighted += body->GetNode().Position().y * body->mass;
      mass += body->mass;
    }
  }
  return mass > 0.0f ? weighted / mass : 0.0f;
}

}  // namespace engine

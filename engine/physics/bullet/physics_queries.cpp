// Ray casts, the look-ahead fan and sphere overlaps. Bullet's broadphase
// finds the candidate objects; the exact tests run on each collider's own
// shape (shape_geometry.h), so one ray gives the same hit whichever query
// asked for it. Among hits at equal distance the collider made first wins.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/node.h"
#include "engine/physics/bullet/bullet_math.h"
#include "engine/physics/bullet/physics_scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// A ray longer than the world is cut to the world's extent plus this, world units.
constexpr float kRayMargin = 1.0f;

struct ObjectCollector : btBroadphaseRayCallback {
  std::vector<const btCollisionObject*> objects;
  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

bool ByOrder(const ColliderState* a, const ColliderState* b) { return a->order < b->order; }

struct Ball {
  Vec3 center{0.0f};
  float radius = 0.0f;
};

struct FanCandidate {
  const ColliderState* state;
  Ball ball;
  bool ballHoldsFan = false;  // every ray of the fan lies inside the ball
  BoxRays boxRays;            // for a box: its frame for the fan's direction
  bool dropped = false;       // its hit node is not one the caller keeps
};

// A ball around the shape, a little larger so that rounding never culls a hit.
Ball BoundingBall(const ShapeGeometry& shape) {
  float radius = shape.radius;
  if (shape.kind == ShapeKind::Box) radius = glm::length(shape.halfExtents);
  if (shape.kind == ShapeKind::Capsule) radius = shape.halfSegment + shape.radius;
  return Ball{shape.center, radius * 1.001f + 1e-4f};
}

// False when the segment from `origin` along `unit` for `length` stays clear of the ball.
bool SegmentMayTouch(const Ball& ball, const Vec3& origin, const Vec3& unit, float length) {
  const Vec3 offset = ball.center - origin;
  const float along = std::clamp(glm::dot(offset, unit), 0.0f, length);
  const Vec3 apart = offset - unit * along;
  return glm::dot(apart, apart) <= ball.radius * ball.radius;
}

// The (cos, sin) turns of a fan's rays; the last fan's table is kept, since
// a flying blade casts the same fan shape every step.
const std::vector<Vec2>& TurnsOf(const RayFan& fan) {
  struct Table {
    float firstAngle = 0.0f;
    float angleStep = 0.0f;
    std::vector<Vec2> turns;
  };
  thread_local Table table;
  const auto count = static_cast<std::size_t>(std::max(fan.count, 0));
  if (table.firstAngle != fan.firstAngle || table.angleStep != fan.angleStep || table.turns.size() != count) {
    table.firstAngle = fan.firstAngle;
    table.angleStep = fan.angleStep;
    table.turns.resize(count);
    for (std::size_t k = 0; k < count; ++k) table.turns[k] = FanTurn(fan, static_cast<int>(k));
  }
  return table.turns;
}

// The nearest entry of a ray among candidates sorted by creation order.
std::optional<std::pair<const ColliderState*, RayEntry>> Nearest(const std::vector<const ColliderState*>& candidates,
                                                                 const Vec3& origin, const Vec3& direction,
                                                                 float length) {
  std::optional<std::pair<const ColliderState*, RayEntry>> best;
  for (const ColliderState* candidate : candidates) {
    auto entry = RayEnterShape(candidate->geometry, origin, direction, length);
    if (entry && (!best || entry->distance < best->second.distance)) best.emplace(candidate, *entry);
  }
  return best;
}

}  // namespace

bool PhysicsScene::Accepts(const ColliderState& state, int layerMask, bool includeTriggers) const {
  if (state.trigger && !includeTriggers) return false;
  return LayerInMask(state.collider->GetNode().Layer(), layerMask);
}

float PhysicsScene::UsefulRayLength(const Vec3& origin, float maxDistance) const {
  if (std::isnan(maxDistance) || maxDistance < 0.0f) return -1.0f;
  btVector3 low;
  btVector3 high;
  broadphase_->getBroadphaseAabb(low, high);
  const Vec3 reach = glm::max(glm::abs(origin - FromBullet(low)), glm::abs(origin - FromBullet(high)));
  return std::min(maxDistance, glm::length(reach) + kRayMargin);
}

std::vector<const ColliderState*> PhysicsScene::CandidatesAlongRay(const Vec3& from, const Vec3& to, int layerMask,
                                                                   bool includeTriggers) const {
  ObjectCollector collector;
  const btVector3 start = ToBullet(from);
  const btVector3 end = ToBullet(to);
  const btVector3 direction = (end - start).normalized();
  for (int axis = 0; axis < 3; ++axis) {
    collector.m_rayDirectionInverse[axis] = direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[axis];
    collector.m_signs[axis] = collector.m_rayDirectionInverse[axis] < 0.0f;
  }
  collector.m_lambda_max = direction.dot(end - start);
  broadphase_->rayTest(start, end, collector);
  std::vector<const ColliderState*> candidates;
  for (const btCollisionObject* object : collector.objects) {
    if (object->getUserIndex() == kColliderObject) {
      const auto* state = static_cast<const ColliderState*>(object->getUserPointer());
      if (Accepts(*state, layerMask, includeTriggers)) candidates.push_back(state);
    } else if (object->getUserIndex() == kBodyObject) {
      for (const ColliderState* part : static_cast<const BodyState*>(object->getUserPointer())->parts) {
        if (Accepts(*part, layerMask, includeTriggers)) candidates.push_back(part);
      }
    }
  }
  std::sort(candidates.begin(), candidates.end(), ByOrder);
  return candidates;
}

std::vector<const ColliderState*> PhysicsScene::CandidatesInBox(const Aabb& box, int layerMask,
                                                                bool includeTriggers) const {
  ObjectCollector collector;
  broadphase_->aabbTest(ToBullet(box.min), ToBullet(box.max), collector);
  std::vector<const ColliderState*> candidates;
  auto consider = [&](const ColliderState* state) {
    if (!Accepts(*state, layerMask, includeTriggers)) return;
    const Aabb bounds = ShapeBounds(state->geometry);
    if (glm::all(glm::lessThanEqual(bounds.min, box.max)) && glm::all(glm::lessThanEqual(box.min, bounds.max))) {
      candidates.push_back(state);
    }
  };
  for (const btCollisionObject* object : collector.objects) {
    if (object->getUserIndex() == kColliderObject) {
      consider(static_cast<const ColliderState*>(object->getUserPointer()));
    } else if (object->getUserIndex() == kBodyObject) {
      for (const ColliderState* part : static_cast<const BodyState*>(object->getUserPointer())->parts) consider(part);
    }
  }
  std::sort(candidates.begin(), candidates.end(), ByOrder);
  return candidates;
}

RaycastHit PhysicsScene::MakeHit(const ColliderState& state, const Vec3& origin, const Vec3& direction,
                                 const RayEntry& entry) {
  RaycastHit hit;
  hit.point = origin + direction * entry.distance;
  hit.normal = entry.normal;
  hit.distance = entry.distance;
  hit.collider = state.collider;
  Rigidbody* body = state.owner ? state.owner->rigidbody : nullptr;
  hit.rigidbody = body;
  hit.node = body ? &body->GetNode() : &state.collider->GetNode();
  return hit;
}

std::optional<RaycastHit> PhysicsScene::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                int layerMask, bool includeTriggers) {
  SyncFreshColliders();
  const Vec3 unit = SafeNormalize(direction);
  const float length = UsefulRayLength(origin, maxDistance);
  if (unit == Vec3(0.0f) || length < 0.0f) return std::nullopt;
  const auto candidates = CandidatesAlongRay(origin, origin + unit * length, layerMask, includeTriggers);
  const auto best = Nearest(candidates, origin, unit, length);
  if (!best) return std::nullopt;
  return MakeHit(*best->first, origin, unit, best->second);
}

std::vector<RaycastHit> PhysicsScene::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 int layerMask, bool includeTriggers) {
  SyncFreshColliders();
  const Vec3 unit = SafeNormalize(direction);
  const float length = UsefulRayLength(origin, maxDistance);
  if (unit == Vec3(0.0f) || length < 0.0f) return {};
  std::vector<RaycastHit> hits;
  for (const ColliderState* candidate : CandidatesAlongRay(origin, origin + unit * length, layerMask, includeTriggers)) {
    if (auto entry = RayEnterShape(candidate->geometry, origin, unit, length)) {
      hits.push_back(MakeHit(*candidate, origin, unit, *entry));
    }
  }
  // Stable: equal distances keep creation order.
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  return hits;
}

namespace {

// The box that every ray of a fan stays in: every origin lies within
// `radius` of the centre; every ray runs `length` along `unit`.
Aabb SweptBox(const RayFan& fan, const Vec3& unit) {
  const Vec3 tip = fan.center + unit * fan.length;
  const Vec3 reach(std::abs(fan.radius));
  return Aabb{glm::min(fan.center, tip) - reach, glm::max(fan.center, tip) + reach};
}

// Whether a ball holds the whole box.
bool BallHolds(const Ball& ball, const Aabb& box) {
  const Vec3 farthest = glm::max(glm::abs(box.min - ball.center), glm::abs(box.max - ball.center));
  return glm::dot(farthest, farthest) <= ball.radius * ball.radius;
}

// Each candidate with what every ray of the fan shares: its bounding ball,
// whether that holds the fan's whole box (then no ray needs the ball test),
// and, for a box, its frame for the fan's direction.
std::vector<FanCandidate> Prepared(const std::vector<const ColliderState*>& states, const RayFan& fan,
                                   const Vec3& unit) {
  const Aabb swept = SweptBox(fan, unit);
  std::vector<FanCandidate> candidates;
  candidates.reserve(states.size());
  for (const ColliderState* state : states) {
    FanCandidate candidate{state, BoundingBall(state->geometry), false, {}, false};
    candidate.ballHoldsFan = BallHolds(candidate.ball, swept);
    if (state->geometry.kind == ShapeKind::Box) candidate.boxRays = PrepareBoxRays(state->geometry, unit);
    candidates.push_back(candidate);
  }
  return candidates;
}

// Whether a fan can hit anything at all.
bool FanIsCastable(const RayFan& fan, const Vec3& unit) {
  return fan.count > 0 && unit != Vec3(0.0f) && fan.length >= 0.0f && std::isfinite(fan.length);
}

// The nearest entry of one ray of the fan among the candidates. A box's
// normal is worked out only when asked for (Normal), since most rays'
// entries are never used.
struct RayBest {
  const FanCandidate* candidate = nullptr;
  float distance = 0.0f;
  Vec3 normal{0.0f};  // for a sphere or capsule
  int boxAxis = -1;   // for a box: the face it crosses
  float boxSign = 0.0f;

  RayEntry Entry() const {
    const Vec3 n = boxAxis < 0 ? normal : BoxFaceNormal(candidate->state->geometry, boxAxis, boxSign);
    return RayEntry{distance, n};
  }
};

RayBest NearestOnRay(const std::vector<FanCandidate>& candidates, const Vec3& origin, const Vec3& unit, float length) {
  RayBest best;
  for (const FanCandidate& candidate : candidates) {
    if (!candidate.ballHoldsFan && !SegmentMayTouch(candidate.ball, origin, unit, length)) continue;
    const ShapeGeometry& shape = candidate.state->geometry;
    if (shape.kind == ShapeKind::Box) {
      const auto face = RayEnterBoxFace(shape, candidate.boxRays, origin, length);
      if (face && (!best.candidate || face->distance < best.distance)) {
        best = RayBest{&candidate, face->distance, Vec3(0.0f), face->axis, face->sign};
      }
      continue;
    }
    const auto entry = RayEnterShape(shape, origin, unit, length);
    if (entry && (!best.candidate || entry->distance < best.distance)) {
      best = RayBest{&candidate, entry->distance, entry->normal, -1, 0.0f};
    }
  }
  return best;
}

}  // namespace

std::vector<std::optional<RaycastHit>> PhysicsScene::RaycastFan(const RayFan& fan) {
  SyncFreshColliders();
  std::vector<std::optional<RaycastHit>> hits(static_cast<std::size_t>(std::max(fan.count, 0)));
  const Vec3 unit = SafeNormalize(fan.direction);
  if (!FanIsCastable(fan, unit)) return hits;
  const std::vector<FanCandidate> candidates =
      Prepared(CandidatesInBox(SweptBox(fan, unit), fan.layerMask, fan.includeTriggers), fan, unit);
  if (candidates.empty()) return hits;
  const std::vector<Vec2>& turns = TurnsOf(fan);
  for (std::size_t k = 0; k < hits.size(); ++k) {
    const Vec3 origin = FanRayOrigin(fan, unit, turns[k]);
    const RayBest best = NearestOnRay(candidates, origin, unit, fan.length);
    if (best.candidate) hits[k] = MakeHit(*best.candidate->state, origin, unit, best.Entry());
  }
  return hits;
}

std::optional<RaycastHit> PhysicsScene::RaycastFanNearest(const RayFan& fan,
                                                          const std::function<bool(const Node&)>& keep) {
  SyncFreshColliders();
  const Vec3 unit = SafeNormalize(fan.direction);
  if (!FanIsCastable(fan, unit)) return std::nullopt;
  std::vector<FanCandidate> candidates =
      Prepared(CandidatesInBox(SweptBox(fan, unit), fan.layerMask, fan.includeTriggers), fan, unit);
  if (candidates.empty()) return std::nullopt;
  // Whether each candidate's hit node (the rigid body's node, else the
  // collider's) is kept, asked once rather than every ray.
  for (FanCandidate& candidate : candidates) {
    const Rigidbody* body = candidate.state->owner ? candidate.state->owner->rigidbody : nullptr;
    candidate.dropped = keep && !keep(body ? body->GetNode() : candidate.state->collider->GetNode());
  }
  const std::vector<Vec2>& turns = TurnsOf(fan);
  RayBest nearest;
  Vec3 nearestOrigin(0.0f);
  for (int k = 0; k < fan.count; ++k) {
    const Vec3 origin = FanRayOrigin(fan, unit, turns[static_cast<std::size_t>(k)]);
    // Only as far as the nearest hit so far: what lies beyond cannot win,
    // and a nearer dropped hit that hides a kept one is still seen.
    const float reach = nearest.candidate ? nearest.distance : fan.length;
    const RayBest best = NearestOnRay(candidates, origin, unit, reach);
    // A ray's closest hit on a dropped node counts as no hit: it still
    // hides what lies behind it, as one cast per ray would.
    if (!best.candidate || best.candidate->dropped) continue;
    // Strictly nearer only: among equal distances the first ray wins.
    if (!nearest.candidate || best.distance < nearest.distance) {
      nearest = best;
      nearestOrigin = origin;
    }
  }
  if (!nearest.candidate) return std::nullopt;
  return MakeHit(*nearest.candidate->state, nearestOrigin, unit, nearest.Entry());
}

std::vector<Collider*> PhysicsScene::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                                   bool includeTriggers) {
  SyncFreshColliders();
  if (!(radius >= 0.0f)) return {};
  const Aabb box{center - Vec3(radius), center + Vec3(radius)};
  std::vector<Collider*> found;
  for (const ColliderState* candidate : CandidatesInBox(box, layerMask, includeTriggers)) {
    const Vec3 offset = ClosestPointOnShape(candidate->geometry, center) - center;
    if (glm::dot(offset, offset) <= radius * radius) found.push_back(candidate->collider);
  }
  return found;
}

RaySnapshot PhysicsScene::SnapshotRays(int layerMask, const std::vector<const Collider*>& leftOut) {
  SyncFreshColliders();
  RaySnapshot snapshot;
  btVector3 low;
  btVector3 high;
  broadphase_->getBroadphaseAabb(low, high);
  snapshot.worldMin_ = FromBullet(low);
  snapshot.worldMax_ = FromBullet(high);
  // Every object in the broadphase: its bounds hold them all.
  const btVector3 margin(kRayMargin, kRayMargin, kRayMargin);
  ObjectCollector collector;
  broadphase_->aabbTest(low - margin, high + margin, collector);
  std::vector<const ColliderState*> states;
  auto consider = [&](const ColliderState* state) {
    if (!Accepts(*state, layerMask, false)) return;
    if (std::find(leftOut.begin(), leftOut.end(), state->collider) != leftOut.end()) return;
    states.push_back(state);
  };
  for (const btCollisionObject* object : collector.objects) {
    if (object->getUserIndex() == kColliderObject) {
      consider(static_cast<const ColliderState*>(object->getUserPointer()));
    } else if (object->getUserIndex() == kBodyObject) {
      for (const ColliderState* part : static_cast<const BodyState*>(object->getUserPointer())->parts) consider(part);
    }
  }
  std::sort(states.begin(), states.end(), ByOrder);
  snapshot.candidates_.reserve(states.size());
  for (const ColliderState* state : states) {
    const Aabb bounds = ShapeBounds(state->geometry);
    const Vec3 slack = 1e-3f * (Vec3(1.0f) + glm::abs(bounds.min) + glm::abs(bounds.max));
    const Rigidbody* body = state->owner ? state->owner->rigidbody : nullptr;
    const Node* node = body ? &body->GetNode() : &state->collider->GetNode();
    snapshot.candidates_.push_back({state->geometry, state->collider, node, bounds.min - slack, bounds.max + slack});
  }
  return snapshot;
}

std::optional<RaySnapshot::Hit> RaySnapshot::Raycast(const Vec3& origin, const Vec3& direction,
                                                     float maxDistance) const {
  if (std::isnan(maxDistance) || maxDistance < 0.0f) return std::nullopt;
  const Vec3 unit = SafeNormalize(direction);
  if (unit == Vec3(0.0f)) return std::nullopt;
  // Cut as Raycast cuts a ray longer than the world.
  const Vec3 reach = glm::max(glm::abs(origin - worldMin_), glm::abs(origin - worldMax_));
  const float length = std::min(maxDistance, glm::length(reach) + kRayMargin);
  Vec3 inverse(0.0f);
  for (int axis = 0; axis < 3; ++axis) inverse[axis] = unit[axis] == 0.0f ? 0.0f : 1.0f / unit[axis];
  // Whether the segment passes through a candidate's box.
  const auto mayEnter = [&](const Candidate& candidate) {
    float enter = 0.0f;
    float exit = length;
    for (int axis = 0; axis < 3; ++axis) {
      if (unit[axis] == 0.0f) {
        if (origin[axis] < candidate.low[axis] || origin[axis] > candidate.high[axis]) return false;
        continue;
      }
      float near = (candidate.low[axis] - origin[axis]) * inverse[axis];
      float far = (candidate.high[axis] - origin[axis]) * inverse[axis];
      if (near > far) std::swap(near, far);
      enter = std::max(enter, near);
      exit = std::min(exit, far);
      if (enter > exit) return false;
    }
    return true;
  };
  const Candidate* nearest = nullptr;
  RayEntry entry;
  for (const Candidate& candidate : candidates_) {
    if (!mayEnter(candidate)) continue;
    const auto entered = RayEnterShape(candidate.shape, origin, unit, length);
    if (entered && (!nearest || entered->distance < entry.distance)) {
      nearest = &candidate;
      entry = *entered;
    }
  }
  if (!nearest) return std::nullopt;
  return Hit{origin + unit * entry.distance, entry.normal, entry.distance, nearest->collider, nearest->node};
}

bool RaySnapshot::SameAs(const RaySnapshot& earlier) const {
  // Bits, not values: -0 and 0, or two NaNs, may lead a ray differently.
  const auto sameBits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const auto sameCandidate = [&](const Candidate& a, const Candidate& b) {
    return a.collider == b.collider && a.node == b.node && sameBits(a.shape, b.shape);
  };
  return sameBits(worldMin_, earlier.worldMin_) && sameBits(worldMax_, earlier.worldMax_) &&
         std::equal(candidates_.begin(), candidates_.end(), earlier.candidates_.begin(), earlier.candidates_.end(),
                    sameCandidate);
}

bool PhysicsScene::DynamicBodyInBox(const Aabb& box, const Node* except,
                                    const std::function<bool(const Rigidbody&)>& counts) const {
  // Few bodies are dynamic at a time (none while no weapon is in flight
  // and every rig stands posed), and every rig asks every step: each one's
  // broadphase box is tested, as the broadphase's own box query would.
  const btDbvtVolume volume = btDbvtVolume::FromMM(ToBullet(box.min), ToBullet(box.max));
  auto touches = [&volume](const btCollisionObject& object) {
    const auto* proxy = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
    return proxy && proxy->leaf && Intersect(proxy->leaf->volume, volume);
  };
  for (const BodyState* body : dynamicBodies_) {
    bool inBox = touches(*body->body);
    for (const ColliderState* trigger : body->triggers) inBox = inBox || touches(*trigger->object);
    if (!inBox) continue;
    const Node& node = body->rigidbody->GetNode();
    if (except && (&node == except || node.IsChildOf(except))) continue;
    if (!counts || counts(*body->rigidbody)) return true;
  }
  return false;
}

}  // namespace engine

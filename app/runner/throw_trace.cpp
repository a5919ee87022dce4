#include "app/runner/throw_trace.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/runner/aim_choice.h"
#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/aiming/sickle_manager.h"
#include "game/core/scene_vocabulary.h"
#include "game/projectiles/button_controller.h"

namespace app {
namespace {

namespace layers = game::layers;

constexpr int kArcSurfaces = (1 << layers::kReflect) | (1 << layers::kMovable) | (1 << layers::kBurstSurface) |
                             (1 << layers::kEnemy);
constexpr int kMostBounces = 5;
constexpr float kLongestFlight = 45.0f;  // world units, over all bounces
constexpr int kMostBranches = 12;        // gates split the line at most into this many
// The sickle's rays reach this far ahead and to the sides: a wall's end this
// near the line may turn it.
constexpr float kSideReach = 0.3f;
constexpr float kLeaveSurface = 1e-3f;
// A burst kills the enemies this near its centre (ground units).
constexpr float kBurstUnits = 1.8f;
// The rocket's centre is this far behind its nose when it bursts.
constexpr float kRocketNose = 0.4f;
// The game's flask arc: its control point this far above the midpoint, in
// this many points; its flight lasts 0.1 s per unit of span plus 0.3 s.
constexpr float kArcHeight = 5.0f;
constexpr int kArcPoints = 16;
constexpr float kArcSecondsPerUnit = 0.1f;
constexpr float kArcBaseSeconds = 0.3f;
constexpr float kLandedBurstSeconds = 1.0f;  // a flask that lands bursts this long after

engine::Vec2 Ground(const engine::Vec3& point) { return {point.x, point.z}; }

struct WallHit {
  float distance = 0.0f;
  engine::Vec3 normal{0.0f};
  const engine::Node* node = nullptr;  // null: a moving box, which reflects the sickle
};

// The nearest surface of `walls` along the ray, moving boxes met where they
// will be when the projectile gets there.
std::optional<WallHit> NearestSurface(const RememberedRays& walls, const ThrowScene& scene,
                                      const engine::Vec3& from, const engine::Vec3& direction, float length,
                                      float secondsAtFrom) {
  std::optional<WallHit> nearest;
  if (auto hit = walls.Raycast(from, direction, length)) nearest = WallHit{hit->distance, hit->normal, hit->node};
  for (const Mover& mover : scene.movers) {
    // Where the box will be when the projectile is level with where it is now.
    const float along = std::max(0.0f, glm::dot(mover.shape.center - from, direction));
    engine::ShapeGeometry shape = mover.shape;
    shape.center += mover.velocity * (secondsAtFrom + along / kFlightSpeed);
    const float reach = nearest ? nearest->distance : length;
    if (auto entry = engine::RayEnterShape(shape, from, direction, reach)) {
      nearest = WallHit{entry->distance, entry->normal, nullptr};
    }
  }
  return nearest;
}

std::vector<const engine::Collider*> MoverColliders(const ThrowScene& scene) {
  std::vector<const engine::Collider*> colliders;
  for (const Mover& mover : scene.movers) colliders.push_back(mover.collider);
  return colliders;
}

// How far along the segment the projectile first comes within the mark's
// reach, with the mark where it will be by then; nothing when it passes by.
std::optional<float> MeetsMark(const Mark& mark, const engine::Vec2& from, const engine::Vec2& direction, float length,
                               float secondsAtFrom) {
  engine::Vec2 at = mark.Ahead(secondsAtFrom);
  std::optional<float> met;
  // Twice: first where the mark is as the piece begins, then where it will
  // have walked to by the meeting.
  for (int pass = 0; pass < 2; ++pass) {
    const engine::Vec2 offset = at - from;
    const float along = glm::dot(offset, direction);
    const float aside = std::abs(offset.x * direction.y - offset.y * direction.x);
    if (aside > mark.reach) return std::nullopt;
    const float entry = along - std::sqrt(mark.reach * mark.reach - aside * aside);
    if (along + mark.reach < 0.0f || entry > length) return std::nullopt;
    met = std::max(0.0f, entry);
    at = mark.Ahead(secondsAtFrom + *met / kFlightSpeed);
  }
  return met;
}

// Whether a wall's end lies so near the line that the sickle's rays may see
// it first: a ray beside the line does not meet the plane of the line's own
// wall where that plane lies.
bool Grazes(const RememberedRays& walls, const engine::Vec3& from, const engine::Vec3& direction,
            const WallHit& wall) {
  constexpr float kSamePlaneUnits = 0.05f;
  const float facing = glm::dot(direction, wall.normal);
  if (facing > -1e-3f) return true;
  const engine::Vec3 point = from + wall.distance * direction;
  const engine::Vec3 aside = kSideReach * engine::SafeNormalize(glm::cross(engine::kUp, direction));
  for (const engine::Vec3& offset : {aside, -aside}) {
    const float expected = glm::dot(point - (from + offset), wall.normal) / facing;
    const auto side = walls.Raycast(from + offset, direction, std::max(expected, 0.0f) + 2.0f * kSamePlaneUnits);
    if (!side || std::abs(side->distance - expected) > kSamePlaneUnits) return true;
  }
  return false;
}

// One straight piece of a traced line that ends on a wall, kept to check
// afterwards whether the line grazes a wall's end there.
struct Piece {
  engine::Vec3 from{0.0f};
  engine::Vec3 direction{0.0f};
  WallHit wall;
};

struct Branch {
  engine::Vec3 at{0.0f};
  float heading = 0.0f;
  float travelled = 0.0f;
  int bounces = 0;
  std::uint32_t gatesPassed = 0;
};

struct Event {
  float distance = 0.0f;
  int mark = -1;  // else a gate
  int gate = -1;
};

void Meet(const Mark& mark, int index, ThrowOutcome& outcome) {
  const std::uint64_t bit = std::uint64_t{1} << index;
  if (outcome.met & bit) return;
  outcome.met |= bit;
  outcome.worth += mark.worth;
  outcome.kills += mark.kills;
}

// Hitting a button or a crate, once.
void Win(const ThrowScene& scene, const engine::Node& struck, ThrowOutcome& outcome) {
  int index = -1;
  const Prize* prize = scene.PrizeAt(struck, index);
  if (!prize || index >= 64 - kPrizeBit) return;
  const std::uint64_t bit = std::uint64_t{1} << (kPrizeBit + index);
  if (outcome.met & bit) return;
  outcome.met |= bit;
  outcome.worth += prize->worth;
  outcome.kills += prize->kills;
}

// The marks and gates along one straight piece of a branch, nearest first,
// into `events`.
void EventsAlong(const ThrowScene& scene, const Branch& branch, const engine::Vec3& direction, float length,
                 float seconds, std::uint64_t met, std::vector<Event>& events) {
  events.clear();
  const engine::Vec2 from = Ground(branch.at);
  const engine::Vec2 flat = glm::normalize(Ground(direction));
  for (std::size_t i = 0; i < scene.marks.size() && i < kPrizeBit; ++i) {
    if (met & (std::uint64_t{1} << i)) continue;
    if (auto distance = MeetsMark(scene.marks[i], from, flat, length, seconds)) {
      events.push_back({*distance, static_cast<int>(i), -1});
    }
  }
  for (std::size_t i = 0; i < scene.gates.size() && i < 32; ++i) {
    if (branch.gatesPassed & (1u << i)) continue;
    if (auto entry = engine::RayEnterShape(scene.gates[i].shape, branch.at, direction, length)) {
      events.push_back({entry->distance, -1, static_cast<int>(i)});
    }
  }
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.distance < b.distance; });
}

// The headings a gate turns one into: the game's multiply rule.
std::vector<float> GateHeadings(int copies, float heading) {
  if (copies == 3) return {heading, heading - 10.0f, heading + 10.0f};
  return {heading + 5.0f, heading - 5.0f};
}

// What one trace keeps as it goes; kept from trace to trace, so that the
// hundreds of a plan allocate nothing.
struct TraceLists {
  std::vector<Branch> pending;  // branches still to follow
  std::vector<Piece> pieces;    // pieces that ended on a wall
  std::vector<Event> events;    // along the piece being followed
};

// Follows one branch to its end; gates push new branches onto `lists.pending`.
void FollowBranch(const TraceWalls& walls, const ThrowScene& scene, Branch branch, float leadSeconds,
                  TraceLists& lists, ThrowOutcome& outcome) {
  while (branch.travelled < kLongestFlight) {
    const engine::Vec3 direction = engine::HeadingDirection(branch.heading);
    const float seconds = leadSeconds + branch.travelled / kFlightSpeed;
    const float left = kLongestFlight - branch.travelled;
    const std::optional<WallHit> wall = NearestSurface(walls.sickle, scene, branch.at, direction, left, seconds);
    const float length = wall ? wall->distance : left;
    // A moving box is met where it will be, not where the rays see it now.
    if (wall && wall->node) lists.pieces.push_back({branch.at, direction, *wall});
    EventsAlong(scene, branch, direction, length, seconds, outcome.met, lists.events);
    for (const Event& event : lists.events) {
      if (event.gate >= 0) {
        const int gate = event.gate;
        for (float heading : GateHeadings(scene.gates[static_cast<std::size_t>(gate)].copies, branch.heading)) {
          Branch copy = branch;
          copy.at = branch.at + event.distance * direction;
          copy.heading = heading;
          copy.travelled += event.distance;
          copy.gatesPassed |= 1u << gate;
          lists.pending.push_back(copy);
        }
        return;
      }
      const Mark& mark = scene.marks[static_cast<std::size_t>(event.mark)];
      Meet(mark, event.mark, outcome);
      if (mark.stops) return;
    }
    if (!wall) return;
    branch.at += wall->distance * direction;
    branch.travelled += wall->distance;
    if (wall->node) {
      const engine::Node& struck = *wall->node;
      Win(scene, struck, outcome);
      const int layer = struck.Layer();
      const bool reflects = layer == layers::kReflect || layer == layers::kMovable || layer == layers::kBurstSurface;
      if (!reflects || struck.CompareTag(game::tags::kEnd) || struck.GetComponent<game::ButtonController>()) return;
    }
    if (++branch.bounces > kMostBounces) return;
    outcome.bounces = std::max(outcome.bounces, branch.bounces);
    const engine::Vec3 bounced = engine::Reflect(direction, wall->normal);
    branch.heading = HeadingOf(bounced);
    branch.at += kLeaveSurface * engine::SafeNormalize(bounced);
  }
}

// The enemies a burst at `at` kills, `seconds` from now.
void Burst(const ThrowScene& scene, const engine::Vec2& at, float seconds, ThrowOutcome& outcome) {
  for (std::size_t i = 0; i < scene.marks.size() && i < kPrizeBit; ++i) {
    const Mark& mark = scene.marks[i];
    if (mark.kind != Mark::Kind::Enemy) continue;
    if (glm::length(mark.Ahead(seconds) - at) > kBurstUnits) continue;
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (outcome.met & bit) continue;
    outcome.met |= bit;
    outcome.worth += kKillWorth;
    ++outcome.kills;
  }
}

}  // namespace

TraceWalls::TraceWalls(const engine::PhysicsWorld& physics, const ThrowScene& scene) { Renew(physics, scene); }

void TraceWalls::Renew(const engine::PhysicsWorld& physics, const ThrowScene& scene) {
  const std::vector<const engine::Collider*> movers = MoverColliders(scene);
  sickle.Renew(physics.SnapshotRays(scene.sickleSurfaces, movers));
  sickleWithMovers.Renew(physics.SnapshotRays(scene.sickleSurfaces));
  rocket.Renew(physics.SnapshotRays(scene.rocketSurfaces, movers));
  arc.Renew(physics.SnapshotRays(kArcSurfaces));
}

ThrowOutcome TraceSickle(const TraceWalls& walls, const ThrowScene& scene, const engine::Vec3& origin,
                         float heading, float leadSeconds) {
  ThrowOutcome outcome;
  thread_local TraceLists lists;
  lists.pending.assign(1, Branch{origin, heading});
  lists.pieces.clear();
  for (int followed = 0; !lists.pending.empty() && followed < kMostBranches; ++followed) {
    const Branch branch = lists.pending.back();
    lists.pending.pop_back();
    FollowBranch(walls, scene, branch, leadSeconds, lists, outcome);
  }
  // Only a line worth throwing needs the side rays.
  if (outcome.worth > 0.0f) {
    outcome.grazes = std::any_of(lists.pieces.begin(), lists.pieces.end(), [&](const Piece& piece) {
      return Grazes(walls.sickleWithMovers, piece.from, piece.direction, piece.wall);
    });
  }
  return outcome;
}

ThrowOutcome TraceRocket(const TraceWalls& walls, const ThrowScene& scene, const engine::Vec3& origin,
                         float heading, float leadSeconds) {
  ThrowOutcome outcome;
  const engine::Vec3 direction = engine::HeadingDirection(heading);
  const auto hit = NearestSurface(walls.rocket, scene, origin, direction, kLongestFlight, leadSeconds);
  if (!hit) return outcome;
  if (hit->node) {
    Win(scene, *hit->node, outcome);
    if (hit->node->CompareTag(game::tags::kEnd)) return outcome;
  }
  const float burst = std::max(0.0f, hit->distance - kRocketNose);
  Burst(scene, Ground(origin + burst * direction), leadSeconds + burst / kFlightSpeed, outcome);
  return outcome;
}

float FlaskSeconds(const engine::Vec3& from, const engine::Vec3& target) {
  return kArcSecondsPerUnit * glm::length(target - from) + kArcBaseSeconds;
}

std::vector<engine::Vec3> FlaskArc(const engine::Vec3& from, const engine::Vec3& target) {
  const engine::Vec3 control = 0.5f * (from + target) + kArcHeight * engine::kUp;
  std::vector<engine::Vec3> arc;
  for (int i = 0; i < kArcPoints; ++i) {
    arc.push_back(game::SickleManager::GetBezierPoint(static_cast<float>(i) / (kArcPoints - 1), from, control, target));
  }
  return arc;
}

ThrowOutcome TraceFlask(const TraceWalls& walls, const ThrowScene& scene, const engine::Vec3& from,
                        const engine::Vec3& target, float leadSeconds) {
  const std::vector<engine::Vec3> arc = FlaskArc(from, target);
  const float flight = FlaskSeconds(from, target);
  engine::Vec3 landing = target;
  float landed = flight;
  // The arc is cut where it first meets something it lands or bursts on.
  float span = 0.0f;
  float total = 0.0f;
  for (std::size_t i = 1; i < arc.size(); ++i) total += glm::length(arc[i] - arc[i - 1]);
  for (std::size_t i = 1; i < arc.size(); ++i) {
    const engine::Vec3 step = arc[i] - arc[i - 1];
    const float length = glm::length(step);
    if (length <= 0.0f) continue;
    if (auto hit = walls.arc.Raycast(arc[i - 1], step / length, length)) {
      landing = hit->point;
      landed = flight * (span + hit->distance) / std::max(total, 1e-3f);
      // It bursts on a burst surface; anywhere else it lies a while first.
      const bool bursts = hit->node && hit->node->Layer() == layers::kBurstSurface;
      if (!bursts) landed += kLandedBurstSeconds;
      break;
    }
    span += length;
  }
  ThrowOutcome outcome;
  Burst(scene, Ground(landing), leadSeconds + landed, outcome);
  return outcome;
}

}  // namespace app

/*
 * Turns the live level into flat lists of what a throw can meet, weighed mostly by the enemies it
 * would kill, and predicts where walkers will be. ReadThrowScene first gathers the spots of the
 * living enemies, because ropes, barrels and exploding buttons are weighed by who stands near
 * them; then each reader appends to the one ThrowScene. Velocities come from a MotionWatch that
 * must have been fed positions over earlier frames, or everything reads as standing still. The
 * scene keeps raw pointers to nodes and colliders, so it must not be used after the level objects
 * it was read from are gone.
 */
#include "app/runner/throw_scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/rope/rope_solver.h"
#include "game/characters/enemy_controller.h"
#include "game/characters/girl_behaviour.h"
#include "game/core/layer_lookup.h"
#include "game/core/scene_vocabulary.h"
#include "game/projectiles/button_controller.h"
#include "game/projectiles/move_box_controller.h"
#include "game/projectiles/multiply_behavior.h"
#include "game/projectiles/rope_controller.h"

namespace app {
namespace {

// The sickle's ball is 0.35 units round; these add what it touches.
constexpr float kEnemyReach = 0.45f;    // a torso is about 0.15 round; arms reach further, but not always
constexpr float kHostageReach = 0.75f;  // kept well clear
constexpr float kBarrelReach = 0.8f;    // a barrel is 0.45 round
constexpr float kVaseReach = 0.7f;      // a vase is 0.35 round
constexpr float kRopeReach = 0.45f;
// An enemy body spans this far below and above its hips, world units.
constexpr float kBodyBelowHips = 0.85f;
constexpr float kBodyAboveHips = 1.0f;
// A rope is met where one of its particles lies this near the flight height.
constexpr float kRopeHeightBand = 0.5f;
// Blasts: a barrel's and an exploding button's reach, and how near a
// hanging box's ground spot an enemy must stand for the box to crush it.
constexpr float kBlastUnits = 3.4f;
constexpr float kCrushUnits = 1.5f;
// What hitting things that kill nobody by themselves is worth: they may open
// the way for a later throw.
constexpr float kHostageWorth = -6.0f;
constexpr float kOpensWayWorth = 3.0f;  // a button that hides its targets
constexpr float kPieceWorth = 1.0f;     // a crate, a vase, a rope over nobody
constexpr float kEmptyBlastWorth = 0.5f;
// Velocities are smoothed over a few frames: a walker's gait rocks its hips.
constexpr float kVelocitySmoothing = 0.3f;

engine::Vec2 Ground(const engine::Vec3& point) { return {point.x, point.z}; }

// A name that none of the 32 layers carries gives 0, which adds nothing to a mask.
int NamedLayerBit(const char* name) {
  for (int layer = 0; layer < 32; ++layer) {
    if (game::LayerIsNamed(layer, name)) return 1 << layer;
  }
  return 0;
}

// Enemies at any height are taken, unlike in ReadEnemies, so a blast or a falling box also counts
// those the flying sickle would miss.
std::vector<engine::Vec2> LivingEnemySpots(const engine::Node& level) {
  std::vector<engine::Vec2> spots;
  for (const game::EnemyController* enemy : level.GetComponentsInChildren<game::EnemyController>()) {
    if (!enemy->isDead && enemy->GetNode().Parent()) spots.push_back(Ground(EnemyBodyPosition(*enemy->GetNode().Parent())));
  }
  return spots;
}

int EnemiesNear(const std::vector<engine::Vec2>& enemies, const engine::Vec2& at, float units) {
  return static_cast<int>(std::count_if(enemies.begin(), enemies.end(),
                                        [&](const engine::Vec2& enemy) { return glm::length(enemy - at) <= units; }));
}

// The path a walker walks: from its start through its path points, at the
// pace of one pass in the walker's `time`.
void ReadRoute(const game::EnemyController& enemy, const engine::Node& root, Mark& mark) {
  // The route then stays empty and the speed 0, so Ahead follows the last velocity; the check also
  // keeps the division by `time` valid.
  if (enemy.paths.empty() || enemy.time <= 0.0f) return;
  mark.route.push_back(Ground(root.Position()));
  for (const auto& point : enemy.paths) {
    if (point) mark.route.push_back(Ground(point->Position()));
  }
  float length = 0.0f;
  for (std::size_t i = 1; i < mark.route.size(); ++i) length += glm::length(mark.route[i] - mark.route[i - 1]);
  // Legs of 3 and 1 units with a `time` of 2 give 4 / 2 = 2 units per second.
  mark.speed = length / enemy.time;
  mark.loops = enemy.isloop;
}

void ReadEnemies(const engine::Node& level, float height, const MotionWatch& motion, ThrowScene& scene) {
  for (const game::EnemyController* enemy : level.GetComponentsInChildren<game::EnemyController>()) {
    const engine::Node* root = enemy->GetNode().Parent();
    if (enemy->isDead || !root) continue;
    const engine::Vec3 body = EnemyBodyPosition(*root);
    // Hips at a height of 1.0 give a body from 0.15 to 2.0: a flight at 1.2 meets it, one at 2.5
    // passes over.
    if (height < body.y - kBodyBelowHips || height > body.y + kBodyAboveHips) continue;
    Mark mark;
    mark.at = Ground(body);
    const engine::Node* rig = root->Child(game::structure::kEnemyRigChild);
    const engine::Node* hips = rig ? rig->Child(game::structure::kRigBodyRootChild) : nullptr;
    // MotionWatch looks entries up by node address, so this must be the same hips node that
    // MovingParts lists.
    mark.velocity = Ground(motion.Velocity(hips ? *hips : *root));
    ReadRoute(*enemy, *root, mark);
    mark.reach = kEnemyReach;
    mark.kills = enemy->HP <= 1 ? 1 : 0;
    // With 2 hit points an enemy is worth 10 / 2 = 5 and counts as no kill, since one hit only
    // hurts it.
    mark.worth = kKillWorth / static_cast<float>(std::max(enemy->HP, 1));
    // An enemy with a health bar holds the sickle that strikes it.
    mark.stops = static_cast<bool>(enemy->HPpro);
    scene.marks.push_back(mark);
  }
}

void ReadHostages(const engine::Node& level, ThrowScene& scene) {
  for (const game::girlBehaviour* hostage : level.GetComponentsInChildren<game::girlBehaviour>()) {
    Mark mark;
    mark.kind = Mark::Kind::Hostage;
    mark.at = Ground(hostage->GetNode().Position());
    mark.reach = kHostageReach;
    mark.worth = kHostageWorth;
    scene.marks.push_back(mark);
  }
}

void ReadRopes(const engine::Node& level, float height, const std::vector<engine::Vec2>& enemies, ThrowScene& scene) {
  for (const game::RopeController* rope : level.GetComponentsInChildren<game::RopeController>()) {
    const auto* solver = rope->GetNode().GetComponent<engine::RopeSolver>();
    if (rope->IsCut() || !solver || solver->Particles().empty()) continue;
    const auto& particles = solver->Particles();
    // The particle closest to the flight height stands for the whole rope, so a slanting rope is
    // marked near where the throw would cross it. The emptiness check above is what allows the
    // result to be dereferenced.
    const auto nearest = std::min_element(particles.begin(), particles.end(), [&](const auto& a, const auto& b) {
      return std::abs(a.position.y - height) < std::abs(b.position.y - height);
    });
    if (std::abs(nearest->position.y - height) > kRopeHeightBand) continue;
    Mark mark;
    mark.kind = Mark::Kind::Rope;
    mark.at = Ground(nearest->position);
    mark.reach = kRopeReach;
    const engine::Rigidbody* box = rope->boxRigidbody.Get();
    // The box is taken to drop straight down: two enemies within 1.5 units of the spot below it
    // make the rope worth 20.
    const int crushed = box ? EnemiesNear(enemies, Ground(box->GetNode().Position()), kCrushUnits) : 0;
    mark.worth = crushed > 0 ? kKillWorth * static_cast<float>(crushed) : kPieceWorth;
    mark.kills = crushed;
    scene.marks.push_back(mark);
  }
}

// A vase shows its intact model until it breaks; a crate keeps its collider.
bool IsBroken(const engine::Node& piece) {
  // A vase is judged by its first child alone, and without children it counts as whole. A crate
  // without a collider counts as broken.
  if (piece.CompareTag(game::tags::kBreakableModel)) return piece.Child(0) && !piece.Child(0)->ActiveSelf();
  const auto* collider = piece.GetComponent<engine::Collider>();
  return piece.CompareTag(game::tags::kBreakable) && (!collider || !collider->Enabled());
}

void ReadTaggedPieces(const engine::Node& node, const std::vector<engine::Vec2>& enemies, ThrowScene& scene) {
  // Returning here drops the whole subtree, so nothing beneath a hidden or broken piece is listed.
  if (!node.ActiveInHierarchy() || IsBroken(node)) return;
  if (node.CompareTag(game::tags::kBoom) || node.CompareTag(game::tags::kBreakableModel)) {
    const bool barrel = node.CompareTag(game::tags::kBoom);
    Mark mark;
    mark.kind = barrel ? Mark::Kind::Barrel : Mark::Kind::Vase;
    mark.at = Ground(node.Position());
    mark.reach = barrel ? kBarrelReach : kVaseReach;
    const int blasted = barrel ? EnemiesNear(enemies, mark.at, kBlastUnits) : 0;
    // A barrel near two enemies is worth 2 * 10 + 0.5 = 20.5; near nobody it keeps 0.5, less than
    // a vase.
    mark.worth = barrel ? kKillWorth * static_cast<float>(blasted) + kEmptyBlastWorth : kPieceWorth;
    mark.kills = blasted;
    mark.stops = true;
    scene.marks.push_back(mark);
  }
  // A crate is part of the walls, so it is recognised by its node through PrizeAt and not by
  // distance as a mark is.
  if (node.CompareTag(game::tags::kBreakable)) scene.prizes.push_back({&node, kPieceWorth, 0});
  for (int i = 0; i < node.ChildCount(); ++i) ReadTaggedPieces(*node.Child(i), enemies, scene);
}

void ReadButtons(const engine::Node& level, const std::vector<engine::Vec2>& enemies, ThrowScene& scene) {
  for (const game::ButtonController* button : level.GetComponentsInChildren<game::ButtonController>()) {
    if (button->WasHit()) continue;
    Prize prize{&button->GetNode(), kOpensWayWorth, 0};
    // Other button types keep the worth of 3. An exploding one with a single enemy near its active
    // targets gets 10 + 0.5 = 10.5 instead.
    if (button->type == game::ButtonController::ButtonType::Boom) {
      for (const auto& target : button->target) {
        if (target && target->ActiveInHierarchy()) {
          prize.kills += EnemiesNear(enemies, Ground(target->Position()), kBlastUnits);
        }
      }
      prize.worth = kKillWorth * static_cast<float>(prize.kills) + kEmptyBlastWorth;
    }
    scene.prizes.push_back(prize);
  }
}

void ReadGatesAndMovers(const engine::Node& level, const MotionWatch& motion, ThrowScene& scene) {
  for (const game::MultiplyBehavior* gate : level.GetComponentsInChildren<game::MultiplyBehavior>()) {
    const auto* collider = gate->GetNode().GetComponent<engine::Collider>();
    if (collider && gate->multiplyNum >= 2) scene.gates.push_back({collider->WorldGeometry(), gate->multiplyNum});
  }
  for (const game::MoveBoxController* box : level.GetComponentsInChildren<game::MoveBoxController>()) {
    const engine::Vec3 velocity = motion.Velocity(box->GetNode());
    // Each enabled collider becomes a mover of its own, all sharing the velocity of the box's
    // node, the one MovingParts lists.
    for (const engine::Collider* collider : box->GetNode().GetComponentsInChildren<engine::Collider>()) {
      if (collider->Enabled()) scene.movers.push_back({collider, collider->WorldGeometry(), velocity});
    }
  }
}

}  // namespace

// Needs a route of at least two points, which Ahead checks first. It writes the cache although it
// is const, so two threads must not ask the same mark at once.
const Mark::WalkStart& Mark::StartOfWalk() const {
  // Bytes are compared, not values, so even a NaN matches itself and the cache is reused only for
  // exactly the same input.
  const auto sameBits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const bool sameRoute = start_.route.size() == route.size() &&
                         (route.empty() || std::memcmp(start_.route.data(), route.data(),
                                                       route.size() * sizeof(engine::Vec2)) == 0);
  if (start_.known && sameBits(start_.at, at) && sameBits(start_.velocity, velocity) && sameRoute) return start_;
  start_.known = true;
  start_.at = at;
  start_.velocity = velocity;
  start_.route = route;
  // The leg it walks now: the nearest to it, of those it walks along the
  // way it is seen to go.
  start_.leg = 0;
  // This start stands when every leg has zero length and is skipped below.
  start_.on = route[0];
  float nearest = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i + 1 < route.size(); ++i) {
    const engine::Vec2 along = route[i + 1] - route[i];
    const float lengthSquared = glm::dot(along, along);
    if (lengthSquared <= 0.0f) continue;
    // Projects the walker onto the leg. For a leg from (0, 0) to (4, 0) and a walker at (1, 1), t
    // is 4 / 16 = 0.25 and the point (1, 0). The clamp keeps the point between the leg's ends.
    const float t = std::clamp(glm::dot(at - route[i], along) / lengthSquared, 0.0f, 1.0f);
    const engine::Vec2 point = route[i] + t * along;
    // A penalty of one unit, not a ban: where a route doubles back over the same ground both legs
    // are equally near, and this picks the one being walked. At zero velocity no leg is penalised
    // and the earliest of equals wins.
    const float against = glm::dot(velocity, along) < 0.0f ? 1.0f : 0.0f;  // seen going the other way
    const float distance = glm::length(at - point) + against;
    if (distance < nearest) {
      nearest = distance;
      start_.leg = i;
      start_.on = point;
    }
  }
  return start_;
}

engine::Vec2 Mark::Ahead(float seconds) const {
  if (route.size() < 2 || speed <= 0.0f) return at + velocity * seconds;
  const WalkStart& start = StartOfWalk();
  std::size_t leg = start.leg;
  engine::Vec2 on = start.on;
  // The distance is spent leg by leg. At speed 2, 3 seconds give 6 units; from the start of legs 4
  // and 3 long, the walker ends 2 units into the second.
  float left = speed * seconds;
  // The limit ends a loop whose points all coincide: its legs use up no distance, so `left` would
  // never run out.
  for (int legs = 0; legs < 64; ++legs) {
    const engine::Vec2 end = route[leg + 1];
    const float span = glm::length(end - on);
    // The inner check avoids 0 / 0 when the walker stands on the leg's end with no distance left.
    if (left <= span) return on + (span > 0.0f ? left / span : 0.0f) * (end - on);
    left -= span;
    on = end;
    // Leg i joins points i and i + 1, so the last leg is size - 2; past it a one-way walker stays
    // at the final point.
    if (++leg + 1 >= route.size()) {
      if (!loops) return on;
      // A loop starts its walk again from the beginning.
      leg = 0;
      // The jump back costs no distance, just as ReadRoute leaves the stretch from last point to
      // first out of the length.
      on = route[0];
    }
  }
  return on;
}

// Only the node itself matches, not its parent or children. The returned pointer is valid until
// `prizes` changes.
const Prize* ThrowScene::PrizeAt(const engine::Node& node, int& index) const {
  for (std::size_t i = 0; i < prizes.size(); ++i) {
    if (prizes[i].node == &node) {
      index = static_cast<int>(i);
      return &prizes[i];
    }
  }
  index = -1;
  return nullptr;
}

// Positions enter only through worth, as when a walker comes within a barrel's reach. An enemy
// going from 2 hit points to 1 changes from 500 to 1000 here. Multiplying by 31 makes the order of
// the marks count.
std::uint64_t ThrowScene::Signature() const {
  std::uint64_t signature = prizes.size();
  for (const Mark& mark : marks) {
    signature = signature * 31 + static_cast<std::uint64_t>(mark.kind) * 7 +
                static_cast<std::uint64_t>(std::lround(mark.worth * 100.0f));
  }
  return signature;
}

// A walker with a pace counts even while it stands, and so does a moving box at zero velocity.
bool ThrowScene::Moves() const {
  constexpr float kStill = 0.2f;  // world units per second: an idle body sways less
  return !movers.empty() || std::any_of(marks.begin(), marks.end(), [](const Mark& mark) {
           return mark.speed > 0.0f || glm::length(mark.velocity) > kStill;
         });
}

// Entries are kept by node address until Clear, so clear them when the level is replaced, or a new
// node at an old address inherits the old motion.
void MotionWatch::Note(const engine::Node& node, const engine::Vec3& position, double frameSeconds) {
  auto seen = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& entry) { return entry.node == &node; });
  if (seen == seen_.end()) {
    seen_.push_back({&node, position, engine::Vec3(0.0f)});
    return;
  }
  if (frameSeconds > 0.0) {
    const engine::Vec3 now = (position - seen->position) / static_cast<float>(frameSeconds);
    // A node that starts moving at a steady 2 units per second reads 0.6 after one step, 1.02
    // after the next, and closes in on 2.
    seen->velocity += kVelocitySmoothing * (now - seen->velocity);
  }
  // Updated even when no time has passed, so a shift noted then is not taken for speed in the next
  // frame.
  seen->position = position;
}

engine::Vec3 MotionWatch::Velocity(const engine::Node& node) const {
  auto seen = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& entry) { return entry.node == &node; });
  return seen == seen_.end() ? engine::Vec3(0.0f) : seen->velocity;
}

engine::Vec3 EnemyBodyPosition(const engine::Node& enemyRoot) {
  const engine::Node* rig = enemyRoot.Child(game::structure::kEnemyRigChild);
  const engine::Node* body = rig ? rig->Child(game::structure::kRigBodyRootChild) : nullptr;
  return body ? body->Position() : enemyRoot.Position();
}

std::vector<const engine::Node*> MovingParts(const engine::Node& level) {
  std::vector<const engine::Node*> parts;
  for (const game::EnemyController* enemy : level.GetComponentsInChildren<game::EnemyController>()) {
    const engine::Node* root = enemy->GetNode().Parent();
    const engine::Node* rig = root ? root->Child(game::structure::kEnemyRigChild) : nullptr;
    const engine::Node* hips = rig ? rig->Child(game::structure::kRigBodyRootChild) : nullptr;
    // An enemy without a hips node is left out, although EnemyBodyPosition still places it at its
    // root.
    if (!enemy->isDead && hips) parts.push_back(hips);
  }
  for (const game::MoveBoxController* box : level.GetComponentsInChildren<game::MoveBoxController>()) {
    parts.push_back(&box->GetNode());
  }
  return parts;
}

ThrowScene ReadThrowScene(const engine::Node& level, float height, const MotionWatch& motion) {
  ThrowScene scene;
  scene.height = height;
  // Static pieces stop the sickle's ball; the hostage stops a rocket.
  scene.sickleSurfaces |= NamedLayerBit(game::layer_names::kStatic);
  // The sickle's mask must be complete before this line, since the rocket's takes it over; or-ing
  // keeps the layers already set by number.
  scene.rocketSurfaces |= scene.sickleSurfaces | NamedLayerBit(game::layer_names::kGirl);
  const std::vector<engine::Vec2> enemies = LivingEnemySpots(level);
  ReadEnemies(level, height, motion, scene);
  ReadHostages(level, scene);
  ReadRopes(level, height, enemies, scene);
  ReadTaggedPieces(level, enemies, scene);
  ReadButtons(level, enemies, scene);
  ReadGatesAndMovers(level, motion, scene);
  return scene;
}

}  // namespace app

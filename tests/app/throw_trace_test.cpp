// Traces of throws through small scenes built in code: walls that reflect
// or end the sickle, and marks (enemies, the hostage) laid on the ground.
#include "app/runner/throw_trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/runner/aim_choice.h"
#include "game/core/scene_vocabulary.h"
#include "tests/engine/physics/physics_scene_fixture.h"

namespace app {
namespace {

constexpr float kHeight = 1.0f;
const engine::Vec3 kOrigin{0.0f, kHeight, -4.0f};

struct Wall {
  engine::Vec3 center;
  engine::Vec3 size;
  int layer = game::layers::kReflect;
  const char* tag = nullptr;
};

// A room 6 units across: side walls that reflect at x = -2.75 and 2.75, a
// far wall that ends the sickle at z = 5.75, and a cover from the west wall
// to x = 0.5 at z = 0 that hides the west half beyond it.
std::vector<Wall> Room() {
  return {{{-3.0f, 1.0f, 0.0f}, {0.5f, 2.0f, 12.0f}},
          {{3.0f, 1.0f, 0.0f}, {0.5f, 2.0f, 12.0f}},
          {{0.0f, 1.0f, 6.0f}, {6.0f, 2.0f, 0.5f}, game::layers::kBurstSurface, game::tags::kEnd},
          {{-1.25f, 1.0f, 0.0f}, {3.5f, 2.0f, 0.4f}}};
}

Mark Enemy(float x, float z, int hitPoints = 1) {
  Mark mark;
  mark.at = {x, z};
  mark.reach = 0.45f;
  mark.kills = hitPoints <= 1 ? 1 : 0;
  mark.worth = kKillWorth / static_cast<float>(hitPoints);
  mark.stops = hitPoints > 1;
  return mark;
}

Mark Hostage(float x, float z) {
  Mark mark = Enemy(x, z);
  mark.kind = Mark::Kind::Hostage;
  mark.kills = 0;
  mark.worth = -6.0f;
  return mark;
}

float HeadingTo(float x, float z) { return HeadingOf(engine::Vec3(x, 0.0f, z) - kOrigin); }

class ThrowTraceTest : public engine::testing_physics::PhysicsFixture {
 protected:
  // Replaces the walls of the last case.
  void Build(const std::vector<Wall>& walls) {
    for (engine::Node* node : built_) world.Destroy(node);
    world.Tick(engine::testing_physics::kStep);
    built_.clear();
    for (std::size_t i = 0; i < walls.size(); ++i) {
      engine::Node* node = MakeNode("Wall" + std::to_string(i), walls[i].center);
      node->SetLayer(walls[i].layer);
      if (walls[i].tag) node->SetTag(walls[i].tag);
      AddBox(node, walls[i].size);
      built_.push_back(node);
    }
    physics.SyncTransforms();
  }
  std::vector<engine::Node*> built_;
  ThrowOutcome Sickle(const ThrowScene& scene, float heading) {
    return TraceSickle(TraceWalls(physics, scene), scene, kOrigin, heading, 0.0f);
  }
};

TEST_F(ThrowTraceTest, LinesMeetWhatTheirBouncesReach) {
  std::vector<Wall> endingSide = Room();
  endingSide[1].layer = game::layers::kBurstSurface;
  endingSide[1].tag = game::tags::kEnd;
  struct Case {
    const char* what;
    std::vector<Wall> walls;
    std::vector<Mark> marks;
    float heading;
    float worth;
  };
  // Off the east wall at 45 degrees the line comes back at 315 degrees and
  // passes (-1.5, 3), behind the cover.
  const Case cases[] = {
      {"straight at an open enemy", Room(), {Enemy(2.2f, 2.0f)}, HeadingTo(2.2f, 2.0f), 10.0f},
      {"the cover hides an enemy from a straight line", Room(), {Enemy(-1.5f, 3.0f)}, HeadingTo(-1.5f, 3.0f), 0.0f},
      {"a bank off the side wall reaches behind the cover", Room(), {Enemy(-1.5f, 3.0f)}, 45.0f, 10.0f},
      {"a wall that ends the sickle gives no bank", endingSide, {Enemy(-1.5f, 3.0f)}, 45.0f, 0.0f},
      {"one line passes through two enemies", Room(), {Enemy(1.0f, -1.0f), Enemy(2.0f, 2.0f)}, HeadingTo(2.0f, 2.0f),
       20.0f},
      {"an armoured enemy holds the sickle", Room(), {Enemy(1.0f, -1.0f, 3), Enemy(2.0f, 2.0f)}, HeadingTo(2.0f, 2.0f),
       10.0f / 3.0f},
      {"the hostage on the line costs worth", Room(), {Hostage(1.0f, -1.0f), Enemy(2.0f, 2.0f)},
       HeadingTo(2.0f, 2.0f), 4.0f},
  };
  for (const Case& c : cases) {
    Build(c.walls);
    ThrowScene scene;
    scene.height = kHeight;
    scene.marks = c.marks;
    EXPECT_NEAR(Sickle(scene, c.heading).worth, c.worth, 1e-4f) << c.what;
  }
}

TEST_F(ThrowTraceTest, AGateSplitsTheLineIntoItsCopies) {
  std::vector<Wall> open = Room();
  open.pop_back();  // no cover
  Build(open);
  ThrowScene scene;
  scene.height = kHeight;
  // Three enemies 10 degrees apart as seen from a gate 2 units ahead.
  const engine::Vec2 gate{0.0f, -2.0f};
  for (float turn : {-10.0f, 0.0f, 10.0f}) {
    const engine::Vec3 ahead = engine::HeadingDirection(turn);
    scene.marks.push_back(Enemy(gate.x + 3.0f * ahead.x, gate.y + 3.0f * ahead.z));
  }
  EXPECT_NEAR(Sickle(scene, 0.0f).worth, 10.0f, 1e-4f);
  engine::ShapeGeometry shape;
  shape.center = {gate.x, kHeight, gate.y};
  shape.halfExtents = {1.5f, 1.0f, 0.1f};
  scene.gates.push_back({shape, 3});
  EXPECT_NEAR(Sickle(scene, 0.0f).worth, 30.0f, 1e-4f);
}

TEST_F(ThrowTraceTest, TheRocketBurstsOnTheFirstWallAndTheFlaskWhereItsArcComesDown) {
  Build(Room());
  ThrowScene scene;
  scene.height = kHeight;
  // The rocket bursts on the cover at z = -0.2: an enemy just beyond it
  // is in the blast, one across the room is not.
  scene.marks = {Enemy(0.0f, 1.0f), Enemy(2.0f, 4.0f)};
  EXPECT_NEAR(TraceRocket(TraceWalls(physics, scene), scene, kOrigin, 0.0f, 0.0f).worth, 10.0f, 1e-4f);
  // The far wall ends a rocket without a burst.
  scene.marks = {Enemy(1.5f, 4.8f)};
  EXPECT_NEAR(TraceRocket(TraceWalls(physics, scene), scene, kOrigin, HeadingTo(1.5f, 5.0f), 0.0f).worth, 0.0f, 1e-4f);

  const engine::Vec3 hand{0.0f, kHeight, -4.0f};
  scene.marks = {Enemy(1.5f, 3.0f), Enemy(-1.5f, 3.0f)};
  EXPECT_NEAR(TraceFlask(TraceWalls(physics, scene), scene, hand, {0.0f, 0.0f, 3.0f}, 0.0f).worth, 20.0f, 1e-4f);
  EXPECT_NEAR(TraceFlask(TraceWalls(physics, scene), scene, hand, {1.5f, 0.0f, 3.0f}, 0.0f).worth, 10.0f, 1e-4f);
  // A wall in the way of the arc: the flask lands on the east wall's top,
  // far from both.
  EXPECT_NEAR(TraceFlask(TraceWalls(physics, scene), scene, hand, {6.0f, 0.0f, 3.0f}, 0.0f).worth, 0.0f, 1e-4f);
}

// Where a walker will be: along its path at its pace, round again for a
// loop, held at the end of a one-way walk.
TEST(WalkerAhead, FollowsThePathAtItsPace) {
  Mark walker;
  walker.route = {{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}};
  walker.speed = 2.0f;
  struct Case {
    const char* what;
    engine::Vec2 at;
    engine::Vec2 velocity;
    bool loops;
    float seconds;
    engine::Vec2 expected;
  };
  const Case cases[] = {
      {"along the first leg", {1, 0}, {2, 0}, true, 1.0f, {3, 0}},
      {"round a corner", {3, 0}, {2, 0}, true, 1.0f, {4, 1}},
      {"round the loop to its start and on", {0, 1}, {0, -2}, true, 1.0f, {1, 0}},
      {"a one-way walk stops at its end", {0, 1}, {0, -2}, false, 3.0f, {0, 0}},
      {"the way it is seen going picks the leg", {2, 2}, {-2, 0}, true, 0.5f, {1, 2}},
  };
  for (const Case& c : cases) {
    walker.at = c.at;
    walker.velocity = c.velocity;
    walker.loops = c.loops;
    const engine::Vec2 ahead = walker.Ahead(c.seconds);
    EXPECT_NEAR(ahead.x, c.expected.x, 1e-4f) << c.what;
    EXPECT_NEAR(ahead.y, c.expected.y, 1e-4f) << c.what;
  }
  // Where it stands and how it goes kept, a new path leads it elsewhere.
  walker.route = {{2, 2}, {2, 6}};
  EXPECT_NEAR(glm::distance(walker.Ahead(0.5f), engine::Vec2(2, 3)), 0.0f, 1e-4f);
  Mark still;
  still.at = {1, 1};
  still.velocity = {0.5f, 0};
  EXPECT_NEAR(still.Ahead(2.0f).x, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace app

// Projectiles flying in small scenes built in code around the shipped
// weapon templates.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_system.h"
#include "game/aiming/sickle_manager.h"
#include "game/core/scene_vocabulary.h"
#include "game/projectiles/move.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::GameHarness;
using testing::ShippedContentPath;

// These scenes are bare worlds with only a level node and a spawn parent, so each test places just
// the walls and bodies that its projectile should meet.
class FlightTest : public ::testing::Test {
 protected:
  // A wall on the reflecting layer, centred at `position`.
  engine::Node* Wall(const engine::Vec3& position, const engine::Vec3& size, float yaw = 0.0f,
                     int layer = layers::kReflect) {
    engine::Node* wall = game.World().CreateNode("Wall");
    wall->SetPosition(position);
    wall->SetEulerAngles({0.0f, yaw, 0.0f});
    wall->SetLayer(layer);
    // The size is the full extent, so the near face lies half a thickness before the centre: a 0.5
    // thick wall centred at z = 3 is met at 2.75.
    wall->AddComponent<engine::BoxCollider>()->size = size;
    return wall;
  }
  // The node is created unrotated and its heading, in degrees, goes in through Init, which must
  // run before the first tick. The plain pointer returned is good only while the projectile lives;
  // tests that outlast it store a Ref.
  Move* Throw(const std::string& weapon, const engine::Vec3& position, float heading, AttackType kind) {
    engine::Node* node = engine::Instantiate(game.World(), *game.Content().LoadTemplateOrThrow(weapon), spawn,
                                             position, engine::IdentityQuat());
    Move* move = node->GetComponent<Move>();
    move->Init(heading, kind);
    return move;
  }
  Move* ThrowSickle(float heading, const engine::Vec3& position = {0, 1, 0}) {
    return Throw("Weapons/Sickle", position, heading, AttackType::Sickle);
  }

  // This must stay declared before the two nodes below, since members are initialised in order and
  // both are created in its world.
  GameHarness game{{ShippedContentPath()}};
  engine::Node* level = game.World().CreateNode("Level");
  engine::Node* spawn = game.World().CreateNode("Spawn", level);
};

TEST_F(FlightTest, SickleFliesFlatAtFifteenUnitsPerSecond) {
  Move* sickle = ThrowSickle(90.0f);
  game.RunSeconds(1.0);
  const engine::Vec3 position = sickle->GetNode().Position();
  // Heading 90 points along +x and heading 0 along +z. The tolerance of 0.4 allows for slightly
  // more than one physics step of travel, 15 * 0.02 = 0.3 units.
  EXPECT_NEAR(position.x, 15.0f, 0.4f);
  EXPECT_NEAR(position.y, 1.0f, 1e-3f);
  EXPECT_NEAR(position.z, 0.0f, 1e-3f);
}

TEST_F(FlightTest, HeadOnHitSendsTheSickleStraightBack) {
  // The way back is the heading plus 180, wrapped into a full turn: 300 + 180 = 480, which becomes
  // 120.
  const std::pair<float, float> cases[] = {{0.0f, 180.0f}, {30.0f, 210.0f}, {300.0f, 120.0f}};
  for (const auto& [heading, back] : cases) {
    // A new world for each case keeps the wall and sickle of the previous one out of the way.
    GameHarness run{{ShippedContentPath()}};
    engine::Node* parent = run.World().CreateNode("Spawn", run.World().CreateNode("Level"));
    const engine::Vec3 direction = engine::HeadingDirection(heading);
    engine::Node* wall = run.World().CreateNode("Wall");
    wall->SetPosition(engine::Vec3(0, 1, 0) + 4.0f * direction);
    // Turned by the same angle as the flight, the wall is met square on whatever the heading.
    wall->SetEulerAngles({0.0f, heading, 0.0f});
    wall->SetLayer(layers::kReflect);
    wall->AddComponent<engine::BoxCollider>()->size = {6, 2, 0.5f};
    engine::Node* node = engine::Instantiate(run.World(), *run.Content().LoadTemplateOrThrow("Weapons/Sickle"), parent,
                                             {0, 1, 0}, engine::IdentityQuat());
    Move* sickle = node->GetComponent<Move>();
    sickle->Init(heading, AttackType::Sickle);
    // Stops on the tick that costs a life, so the angle read below is the one set by the first
    // ricochet.
    for (int frame = 0; frame < 60 && sickle->LifeLeft() == 20; ++frame) run.Tick();
    EXPECT_EQ(sickle->LifeLeft(), 19) << heading;
    EXPECT_NEAR(sickle->Angle(), back, 1.01f) << heading;
  }
}

TEST_F(FlightTest, FortyFiveDegreeSurfaceTurnsTheSickleSideways) {
  // Flying along +z at a wall turned 45 degrees: the nearest ray is the one
  // offset by 45 degrees, so the heading becomes 0 + 180 + 90 = 270.
  Wall({0, 1, 4}, {8, 2, 0.5f}, 45.0f);
  Move* sickle = ThrowSickle(0.0f);
  for (int frame = 0; frame < 60 && sickle->LifeLeft() == 20; ++frame) game.Tick();
  EXPECT_NEAR(sickle->Angle(), 270.0f, 2.01f);
}

TEST_F(FlightTest, TwentiethRicochetEndsTheSickle) {
  // The two faces are 5.5 units apart. Twenty ricochets take at most 2.75 + 19 * 5.5 = 107.25
  // units, about 7.2 s at 15 units per second, well inside the 900 ticks allowed below.
  Wall({0, 1, 3}, {6, 2, 0.5f});
  Wall({0, 1, -3}, {6, 2, 0.5f});
  engine::Ref<Move> sickle = ThrowSickle(0.0f);
  int lastLife = 20;
  for (int frame = 0; frame < 900 && sickle; ++frame) {
    // Read before the tick, because the sickle may be gone after it. The last value kept is
    // therefore the life it had going into its final ricochet.
    lastLife = sickle->LifeLeft();
    game.Tick();
  }
  EXPECT_FALSE(sickle);
  EXPECT_EQ(lastLife, 1);  // the twentieth ricochet ended it
}

TEST_F(FlightTest, RaysSeeOnlyTheReflectingLayers) {
  Wall({0, 1, 3}, {6, 2, 0.5f}, 0.0f, layers::kEnemy + 5);  // layer 17: not seen by the look-ahead
  Move* sickle = ThrowSickle(0.0f);
  // The wall's face is 2.75 units away, under 0.2 s of flight, so a wall the rays could see would
  // have cost a life by now.
  game.RunSeconds(0.5);
  EXPECT_EQ(sickle->LifeLeft(), 20);
}

TEST_F(FlightTest, EndBoundaryEndsTheSickleSilentlyAndDetachesIt) {
  engine::Node* edge = Wall({0, 1, 3}, {6, 2, 0.5f});
  // The wall keeps the reflecting layer; the tag alone makes it end the sickle instead of turning
  // it.
  edge->SetTag(tags::kEnd);
  ThrowSickle(0.0f);
  game.Log().Clear();
  game.RunSeconds(0.5);
  EXPECT_EQ(spawn->ChildCount(), 0);
}

TEST_F(FlightTest, SicklePushesMovableBodiesByTheirMass) {
  engine::Node* crate = Wall({0, 1, 3}, {1, 1, 1}, 0.0f, layers::kMovable);
  auto* body = crate->AddComponent<engine::Rigidbody>();
  body->mass = 10.0f;
  // There is no floor here, so with gravity on the crate would drop while the sickle is on its
  // way.
  body->useGravity = false;
  ThrowSickle(0.0f);
  game.RunSeconds(0.3);
  // 4000 in force mode over one 0.02 s step on 10 kg: 8 units per second.
  EXPECT_NEAR(body->Velocity().z, 8.0f, 1.0f);
}

TEST_F(FlightTest, RocketKeepsItsScaleUpAndSickleKeepsTheTemplateScale) {
  Move* rocket = Throw("Weapons/Rocket", {0, 1, 0}, 0.0f, AttackType::RPG);
  // Started 4 units behind the rocket and sent along +x, the sickle stays clear of the rocket's
  // path.
  Move* sickle = ThrowSickle(90.0f, {0, 1, -4});
  game.RunSeconds(0.4);
  const engine::Node* rocketModel = rocket->GetNode().Child(0)->Child(0);
  const engine::Node* sickleModel = sickle->GetNode().Child(0)->Child(0);
  EXPECT_NEAR(rocketModel->LocalScale().x, 1.5f, 1e-4f);
  EXPECT_NEAR(sickleModel->LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(FlightTest, PoisonPathLastsATenthPerUnitPlusAThird) {
  // Ten units give 10 * 0.1 + 0.3 = 1.3 s, and a path that ends where it starts still takes 0.3 s.
  // Each flask must be alive 0.05 s before its time and gone 0.05 s after it.
  const std::pair<engine::Vec3, double> cases[] = {{{10, 1, 0}, 1.3}, {{0, 1, 0}, 0.3}};
  for (const auto& [end, seconds] : cases) {
    GameHarness run{{ShippedContentPath()}};
    engine::Node* parent = run.World().CreateNode("Spawn", run.World().CreateNode("Level"));
    engine::Node* node = engine::Instantiate(run.World(), *run.Content().LoadTemplateOrThrow("Weapons/Poison"),
                                             parent, {0, 1, 0}, engine::IdentityQuat());
    Move* flask = node->GetComponent<Move>();
    engine::Ref<engine::Node> alive = node;
    flask->Init(0.0f, AttackType::Poison);
    // The middle point is halfway to the end and raised by 2: for an end at {10, 1, 0} it is {5,
    // 3, 0}.
    flask->MovePoison({{0, 1, 0}, (engine::Vec3(0, 1, 0) + end) * 0.5f + engine::Vec3(0, 2, 0), end});
    run.RunSeconds(seconds - 0.05);
    EXPECT_TRUE(alive) << seconds;
    run.RunSeconds(0.1);
    EXPECT_FALSE(alive) << seconds;
  }
}

TEST_F(FlightTest, EndingTwiceIsHarmlessAndStuckProjectilesTurnToLayerZeroLater) {
  engine::Node* target = game.World().CreateNode("Target");
  target->SetLayer(layers::kEnemy);
  Move* sickle = ThrowSickle(0.0f);
  // Given a node to stick to, the call reparents the projectile and leaves it alive.
  sickle->DestroyGameObeject(target);
  EXPECT_EQ(sickle->GetNode().Parent(), target);
  EXPECT_EQ(sickle->GetNode().Layer(), 10);  // still the projectile layer
  // The repeat comes while the layer change is still pending. The layer must hold at 0.05 s and
  // have changed by 0.15 s.
  sickle->DestroyGameObeject(target);
  game.RunSeconds(0.05);
  EXPECT_EQ(sickle->GetNode().Layer(), 10);
  game.RunSeconds(0.1);
  EXPECT_EQ(sickle->GetNode().Layer(), layers::kDefault);
  EXPECT_TRUE(sickle->GetNode().GetComponent<engine::Rigidbody>()->isKinematic);
}

}  // namespace
}  // namespace game

// A sickle meets the player's and the hostage's bodies without being
// stopped by them: it flies on through, so a sickle thrown back at the
// player keeps going and an enemy behind the hostage can be hit through her.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "game/characters/enemy_controller.h"
#include "game/core/scene_vocabulary.h"
#include "game/projectiles/move.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::GameHarness;
using testing::ShippedContentPath;

// The sickle starts here and flies along +z at 15 units a second.
const engine::Vec3 kStart{0.0f, 1.0f, 0.0f};

// A floor, a spawn parent, and bodies placed on the sickle's way.
class BodiesScene {
 public:
  BodiesScene() {
    engine::Node* floor = game.World().CreateNode("Floor", level);
    floor->SetPosition({0.0f, -0.25f, 0.0f});
    floor->SetLayer(layers::kReflect);
    floor->AddComponent<engine::BoxCollider>()->size = {40.0f, 0.5f, 40.0f};
  }

  engine::Node* Place(const std::string& templatePath, const engine::Vec3& position, float yaw) {
    return engine::Instantiate(game.World(), *game.Content().LoadTemplateOrThrow(templatePath), level, position,
                               engine::QuatFromEuler({0.0f, yaw, 0.0f}));
  }

  engine::Ref<Move> Throw() {
    engine::Node* node = engine::Instantiate(game.World(), *game.Content().LoadTemplateOrThrow("Weapons/Sickle"),
                                             spawn, kStart, engine::IdentityQuat());
    engine::Ref<Move> sickle = node->GetComponent<Move>();
    sickle->Init(0.0f, AttackType::Sickle);
    return sickle;
  }

  GameHarness game{{ShippedContentPath()}};
  engine::Node* level = game.World().CreateNode("Level");
  engine::Node* spawn = game.World().CreateNode("Spawn", level);
};

TEST(SickleThroughBodies, SickleFliesOnThroughThePlayerAndTheHostage) {
  for (const char* body : {"Characters/Player", "Characters/Hostage"}) {
    BodiesScene scene;
    scene.Place(body, {0.0f, 0.0f, 3.0f}, 180.0f);
    engine::Ref<Move> sickle = scene.Throw();
    // 0.6 s at 15 units a second: 9 units on, well past the body.
    scene.game.RunSeconds(0.6);
    ASSERT_TRUE(sickle) << body;
    EXPECT_GT(sickle->GetNode().Position().z, 7.0f) << body;
    EXPECT_EQ(sickle->LifeLeft(), 20) << body;
  }
}

TEST(SickleThroughBodies, EnemyBehindTheHostageIsHitThroughHer) {
  BodiesScene scene;
  scene.Place("Characters/Hostage", {0.0f, 0.0f, 3.0f}, 180.0f);
  engine::Node* enemy = scene.Place("Characters/Enemy", {0.0f, 0.0f, 6.0f}, 180.0f);
  scene.Throw();
  scene.game.RunSeconds(1.0);
  const auto* controller = enemy->Child(structure::kEnemyCharacterChild)->GetComponent<EnemyController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->isDead);
}

}  // namespace
}  // namespace game

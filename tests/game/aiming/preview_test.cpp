// The trajectory preview on the aiming fixtures (tests/fixtures/aiming).
#include <gtest/gtest.h>

#include "engine/render/outline_highlight.h"
#include "game/aiming/people_controller.h"
#include "game/aiming/sickle_manager.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::FixturePath;
using testing::GameHarness;
using testing::ShippedContentPath;

constexpr engine::Vec2 kPress{270.0f, 300.0f};
// Pointer offsets from the press that aim at a heading: the aim vector at
// the press is 100 pixels along the facing (+z, screen up).
constexpr engine::Vec2 kHeading45{100.0f, 0.0f};
constexpr engine::Vec2 kHeading90{100.0f, -100.0f};
constexpr engine::Vec2 kHeading315{-100.0f, 0.0f};

class PreviewTest : public ::testing::Test {
 protected:
  void Load(int level) {
    game.Prefs().SetInt("LevelNumber", level);
    game.LoadScene();
    game.Tick(2);
  }
  void AimAt(engine::Vec2 offset) {
    if (!Throws().IsPressed()) {
      game.Input().Press(kPress);
      game.Tick();
    }
    game.Input().Move(kPress + offset);
    game.RunSeconds(0.5);  // the player turns to the aim; the line follows its facing
  }
  SickleManager& Throws() { return *SickleManager::Instance(); }
  const engine::LineRenderer& Line() { return *Throws().Line(); }
  std::string Highlighted() {
    const engine::OutlineHighlight* outline = Throws().Highlighted();
    return outline && outline->Enabled() ? outline->GetNode().Name() : "";
  }

  GameHarness game{{FixturePath("aiming"), ShippedContentPath()}};
};

TEST_F(PreviewTest, SickleStraightAtAnEnemyEndsOnItAndOutlinesIt) {
  Load(1);
  AimAt({0.0f, 0.0f});
  ASSERT_EQ(Line().PositionCount(), 2);
  EXPECT_GT(Line().positions[1].z, -0.7f);  // on the body of the enemy standing at z = 0
  EXPECT_LT(Line().positions[1].z, 0.0f);
  EXPECT_EQ(Highlighted(), "EnemyC");
}

TEST_F(PreviewTest, SickleBouncesOffAWallOntoTheEnemyBehindIt) {
  Load(1);
  AimAt(kHeading45);
  ASSERT_EQ(Line().PositionCount(), 3);
  EXPECT_NEAR(Line().positions[1].x, 3.0f, 0.01f);
  EXPECT_NEAR(Line().positions[1].z, -3.0f, 0.05f);
  EXPECT_LT(Line().positions[2].x, 0.6f);
  EXPECT_EQ(Highlighted(), "EnemyC");
}

TEST_F(PreviewTest, HighlightFollowsTheAimFromOneEnemyToAnother) {
  Load(1);
  AimAt({0.0f, 0.0f});
  const engine::OutlineHighlight* c = Throws().Highlighted();
  AimAt(kHeading315);
  EXPECT_EQ(Highlighted(), "EnemyB");
  EXPECT_FALSE(c->Enabled());
  AimAt(kHeading315 + engine::Vec2(0.0f, 1.0f));  // still on B: nothing toggles
  EXPECT_EQ(Highlighted(), "EnemyB");
}

TEST_F(PreviewTest, AimingAtNothingDrawsTwentyUnitsAndNoHighlight) {
  Load(1);
  AimAt({0.0f, 0.0f});
  AimAt(kHeading90);
  ASSERT_EQ(Line().PositionCount(), 2);
  EXPECT_NEAR(glm::length(Line().positions[1] - Line().positions[0]), 20.0f, 1e-3f);
  EXPECT_EQ(Highlighted(), "");
}

TEST_F(PreviewTest, RocketLineStopsAtTheWallInFrontOfTheEnemy) {
  Load(2);
  AimAt({0.0f, 0.0f});
  ASSERT_EQ(Line().PositionCount(), 2);
  EXPECT_NEAR(Line().positions[1].z, -0.25f, 0.01f);
  EXPECT_EQ(Highlighted(), "");
}

TEST_F(PreviewTest, PoisonArcStartsAtTheFlaskAndLandsOnTheMarker) {
  Load(3);
  AimAt({0.0f, 0.0f});
  ASSERT_EQ(Line().PositionCount(), 16);
  const PeopleController& people = *Throws().peopleController;
  const engine::Vec3 flask = people.weapon->Child(1)->Position();
  EXPECT_NEAR(glm::length(Line().positions[0] - flask), 0.0f, 1e-4f);
  const engine::Vec3 target = Line().positions[15];
  EXPECT_NEAR(target.x, 0.0f, 1e-4f);
  EXPECT_NEAR(target.y, 0.0f, 1e-4f);  // the player's ground height
  EXPECT_NEAR(target.z, -3.2f, 1e-3f);  // 2 units ahead of the aim node
  EXPECT_TRUE(people.yuanpian->ActiveSelf());
  EXPECT_NEAR(glm::length(people.yuanpian->Position() - target), 0.0f, 1e-4f);
  for (int i = 1; i < 15; ++i) {  // raised above the straight chord
    const float chord = flask.y + (target.y - flask.y) * static_cast<float>(i) / 15.0f;
    EXPECT_GT(Line().positions[i].y, chord + 0.5f) << i;
  }
  AimAt({50.0f, 0.0f});  // 0.02 units per pixel of the drag, from the aim node
  EXPECT_NEAR(Line().positions[15].x - people.aim->Position().x, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace game

// The hazard fixture levels (tests/fixtures/hazards), played as a player
// would: a straight throw where the level needs one, then time.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/ragdoll/ragdoll_rig.h"
#include "engine/rope/rope.h"
#include "game/aiming/sickle_manager.h"
#include "game/characters/enemy_controller.h"
#include "game/characters/enemy_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/projectiles/move.h"
#include "game/projectiles/rope_controller.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::FixturePath;
using testing::GameHarness;
using testing::ShippedContentPath;

// The tests press and release at this one point, so the drag is zero.
constexpr engine::Vec2 kPress{270.0f, 300.0f};

// Each test gets its own harness, and with it a fresh world. The hazards folder is listed ahead of
// the shipped content, and the tests count on numbers such as 1 or 2 loading the fixture levels.
// Call Load first: the other helpers go through managers that belong to a loaded scene.
class FixtureLevelTest : public ::testing::Test {
 protected:
  void Load(int level) {
    // The number must be in the prefs before LoadScene runs, and two ticks then pass before a test
    // looks at the level.
    game.Prefs().SetInt("LevelNumber", level);
    game.LoadScene();
    game.Tick(2);
  }
  // Press and release without dragging: a throw straight ahead.
  void ThrowStraight() {
    game.Input().Press(kPress);
    game.RunSeconds(0.3);
    // The press has been held for 0.3 s by now. The tick after the release gives the game a frame
    // in which to act on it, so callers start timing from a throw already made.
    game.Input().Release();
    game.Tick();
  }
  int Living() { return EnemyManager::Instance()->LivingCount(); }
  engine::Node& LevelRoot() { return *LevelManager::Instance()->Level; }
  // The name is looked up under the level root, and the controller is taken from the child at
  // index 2. Nothing here checks for null, so the name must exist and the fixture must keep that
  // child order.
  EnemyController& EnemyNamed(const std::string& name) {
    return *LevelRoot().Find(name)->Child(2)->GetComponent<EnemyController>();
  }

  GameHarness game{{FixturePath("hazards"), ShippedContentPath()}};
};

TEST_F(FixtureLevelTest, SickleKillsTheOnlyEnemyAndTheHostagesRopeDrops) {
  Load(1);
  // Held as a Ref because the node is expected to go away: the Ref then tests false, where a plain
  // pointer would dangle.
  engine::Ref<engine::Node> rope = LevelRoot().Find("Hostage/Rope");
  ASSERT_TRUE(rope);
  ThrowStraight();
  game.RunSeconds(1.5);
  EXPECT_TRUE(GameManager::Instance()->isEnd);
  EXPECT_EQ(Living(), 0);
  EXPECT_TRUE(EnemyNamed("Enemy").isDead);
  const engine::RagdollRig* rig = LevelRoot().Find("Enemy/Rig")->GetComponent<engine::RagdollRig>();
  EXPECT_EQ(rig->state, engine::RagdollRig::State::Dead);
  EXPECT_EQ(LevelRoot().Find("Enemy/Rig/Hips")->Layer(), 11);
  // The win is checked 1.5 s after the throw, but the rope gets one more second to disappear.
  game.RunSeconds(1.0);
  EXPECT_FALSE(rope);
  EXPECT_FALSE(game.Log().Contains("Progression_Fail"));
}

TEST_F(FixtureLevelTest, ArmouredEnemyHoldsTheSickleAfterTheFirstStrike) {
  Load(2);
  ThrowStraight();
  game.RunSeconds(1.5);
  EnemyController& enemy = EnemyNamed("Enemy");
  EXPECT_FALSE(enemy.isDead);
  EXPECT_EQ(enemy.HP, 2);
  // With HP at 2, a bar filled to two thirds means that full health is 3 points, so the strike
  // took one.
  EXPECT_NEAR(enemy.HPpro->fillAmount, 2.0f / 3.0f, 1e-3f);
  // The sickle sticks in the struck part (beside the hit spark).
  engine::Node* hips = LevelRoot().Find("Enemy/Rig/Hips");
  EXPECT_EQ(hips->GetComponentsInChildren<Move>(true).size(), 1u);
  // An empty spawn parent, together with the one Move under the hips, shows that the sickle itself
  // was moved there and not copied.
  EXPECT_EQ(SickleManager::Instance()->bornParent->ChildCount(), 0);
  EXPECT_FALSE(GameManager::Instance()->isEnd);
}

// The run time counts from after the throw, which takes about 0.3 s of its own. The text only
// labels failures.
struct PassCase {
  int level;
  bool throws;
  double seconds;
  const char* what;
};

class PassingFixtureTest : public FixtureLevelTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassingFixtureTest, HazardKillsTheEnemiesAroundItAndPassesTheLevel) {
  const PassCase& c = GetParam();
  Load(c.level);
  const int enemies = Living();
  // Without this guard a level with no enemies would pass: the count would be zero from the start
  // and the loop below would check nothing.
  ASSERT_GT(enemies, 0);
  if (c.throws) ThrowStraight();
  game.RunSeconds(c.seconds);
  EXPECT_EQ(Living(), 0) << c.what;
  EXPECT_TRUE(GameManager::Instance()->isEnd) << c.what;
  EXPECT_FALSE(game.Log().Contains("Progression_Fail")) << c.what;
  // The manager's count and each controller's own flag are separate state, so both are checked.
  for (const auto& controller : LevelRoot().GetComponentsInChildren<EnemyController>()) {
    EXPECT_TRUE(controller->isDead) << c.what;
  }
}

// Levels 7 and 9 need no throw: their hazards act with time alone, hence the longer waits.
INSTANTIATE_TEST_SUITE_P(Hazards, PassingFixtureTest,
                         ::testing::Values(PassCase{3, true, 2.0, "a barrel"}, PassCase{4, true, 2.0, "a rocket"},
                                           PassCase{5, true, 3.0, "a poison flask"},
                                           PassCase{6, true, 2.0, "an exploding button"},
                                           PassCase{7, false, 9.0, "a falling block"},
                                           PassCase{8, true, 10.0, "a cut rope"},
                                           PassCase{9, false, 5.0, "an electrified zone"},
                                           PassCase{10, true, 2.0, "a multiply gate"}));

TEST_F(FixtureLevelTest, PoisonFlaskLandsThenBurstsOneSecondLater) {
  Load(5);
  ThrowStraight();
  engine::Ref<Move> flask;
  // The flask is picked up on whichever tick it first appears under the spawn parent, within 120
  // ticks.
  for (int frame = 0; frame < 120 && !flask; ++frame) {
    game.Tick();
    if (SickleManager::Instance()->bornParent->ChildCount() > 0) {
      flask = SickleManager::Instance()->bornParent->Child(0)->GetComponent<Move>();
    }
  }
  ASSERT_TRUE(flask);
  int landedFrame = -1;
  int frame = 0;
  // Layer 4 marks the landing and an emptied Ref marks the burst. The layer is read before the
  // tick, so the difference is the number of ticks in between: landed at frame 40 and gone after
  // 60 more ticks leaves frame at 100, which is one second.
  for (; frame < 240 && flask; ++frame) {
    if (landedFrame < 0 && flask->GetNode().Layer() == 4) landedFrame = frame;
    game.Tick();
  }
  ASSERT_GE(landedFrame, 0);
  EXPECT_NEAR(frame - landedFrame, 60, 2);
}

TEST_F(FixtureLevelTest, MultiplyGateTurnsOneSickleIntoThreeTenDegreesApart) {
  Load(10);
  ThrowStraight();
  std::vector<float> headings;
  for (int frame = 0; frame < 90 && headings.size() < 3; ++frame) {
    game.Tick();
    engine::Node& spawn = *SickleManager::Instance()->bornParent;
    // Headings are read only on a tick when all three are present, so they belong to the same
    // moment. The three entries then end the outer loop.
    if (spawn.ChildCount() == 3) {
      for (int i = 0; i < 3; ++i) headings.push_back(spawn.Child(i)->GetComponent<Move>()->Angle());
    }
  }
  ASSERT_EQ(headings.size(), 3u);
  // Sorting makes the checks independent of child order. The copy turned by -10 degrees reads as
  // 350, so it comes last.
  std::sort(headings.begin(), headings.end());
  EXPECT_NEAR(headings[0], 0.0f, 1e-3f);  // the thrown one flies on
  EXPECT_NEAR(headings[1], 10.0f, 1e-3f);
  EXPECT_NEAR(headings[2], 350.0f, 1e-3f);
}

TEST_F(FixtureLevelTest, RocketCopiesMadeByAGateBurstOnTheWallAsTheRocketDoes) {
  Load(12);
  ThrowStraight();
  // The peak is recorded on every tick because the rockets leave the spawn parent when they burst;
  // the final count alone could not show that the gate had made copies.
  int most = 0;
  for (int frame = 0; frame < 120; ++frame) {
    game.Tick();
    most = std::max(most, SickleManager::Instance()->bornParent->ChildCount());
  }
  EXPECT_EQ(most, 3);
  EXPECT_EQ(SickleManager::Instance()->bornParent->ChildCount(), 0);
  EXPECT_EQ(Living(), 3);  // none got past the wall to the enemies behind it
}

TEST_F(FixtureLevelTest, CutRopeFreesTheBoxToTheXYPlane) {
  Load(8);
  auto* controller = LevelRoot().Find("RopeSolver")->GetComponent<RopeController>();
  ThrowStraight();
  game.RunSeconds(1.0);
  EXPECT_TRUE(controller->IsCut());
  const engine::Rigidbody* box = controller->boxRigidbody.Get();
  EXPECT_EQ(box->constraints, 56);
  EXPECT_FLOAT_EQ(box->mass, 500.0f);
}

TEST_F(FixtureLevelTest, OneWayWalkerFailsTheLevelHalfASecondAfterItsAttackAndEveryoneLaughs) {
  Load(11);
  EnemyController& walker = EnemyNamed("Walker");
  int attackFrame = -1;
  int frame = 0;
  // The loop stops after the tick that ends the level, with frame already advanced. If "pug" is
  // first seen at frame 100 and the level ends during frame 129, frame is 130 and the difference
  // 30, half a second.
  for (; frame < 300 && !GameManager::Instance()->isEnd; ++frame) {
    game.Tick();
    auto* animator = walker.GetNode().GetComponent<engine::Animator>();
    if (attackFrame < 0 && animator->CurrentState() == "pug") attackFrame = frame;
  }
  ASSERT_GE(attackFrame, 0);
  EXPECT_NEAR(frame - attackFrame, 30, 2);
  EXPECT_TRUE(SickleManager::Instance()->isend);
  EXPECT_TRUE(game.Log().Contains("===>GAEventLog:Progression_Fail:Level11"));
  for (const char* name : {"Walker", "Watcher"}) {
    EXPECT_EQ(EnemyNamed(name).GetNode().GetComponent<engine::Animator>()->CurrentState(), "laugh") << name;
  }
}

// Electrocuted at the start, he falls 3 s later and reaches the end of his
// 3.5 s path while still falling: arriving must not cut the fall short, or
// the fall's end never counts him out and the level can never be passed.
TEST_F(FixtureLevelTest, ElectrocutedOneWayWalkerWhoArrivesWhileFallingStillDies) {
  Load(13);
  EnemyController& walker = EnemyNamed("Walker");
  // Called before any timed run, so the 3 s to the fall and the 3.5 s path start almost together.
  walker.BeElectrocuted();
  auto* animator = walker.GetNode().GetComponent<engine::Animator>();
  game.RunSeconds(3.2);
  // At 3.2 s the fall has begun and the path has not yet ended. This confirms the overlap the test
  // depends on; without it the next check would prove little.
  ASSERT_EQ(animator->CurrentState(), "die");
  game.RunSeconds(0.5);  // past the end of his path
  EXPECT_EQ(animator->CurrentState(), "die");
  // By about 4.7 s the fall has had time to finish and count him out, which is what ends the
  // level.
  game.RunSeconds(1.0);
  EXPECT_EQ(Living(), 0);
  EXPECT_TRUE(GameManager::Instance()->isEnd);
  EXPECT_FALSE(game.Log().Contains("Progression_Fail"));
}

}  // namespace
}  // namespace game

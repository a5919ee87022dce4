// Aiming and throwing on the shipped first level: the player stands at the
// south end facing +z with an enemy straight ahead.
#include <gtest/gtest.h>

#include "engine/render/outline_highlight.h"
#include "game/aiming/people_controller.h"
#include "game/aiming/sickle_manager.h"
#include "game/aiming/weapon_control.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/projectiles/move.h"
#include "game/ui/fail.h"
#include "game/ui/main_panel.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::GameHarness;
using testing::ShippedContentPath;

constexpr engine::Vec2 kPress{270.0f, 300.0f};

class ThrowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.LoadScene();
    game.Tick(2);  // the level loads, then the player controller starts
  }
  SickleManager& Throws() { return *SickleManager::Instance(); }
  engine::Node& Spawn() { return *Throws().bornParent; }
  int Flying() { return Spawn().ChildCount(); }
  float PlayerYaw() { return Throws().player->EulerAngles().y; }

  GameHarness game{{ShippedContentPath()}};
};

TEST_F(ThrowTest, PressAloneKeepsTheFacingAndAHundredPixelDragAcrossTurnsItBy45) {
  game.Input().Press(kPress);
  game.RunSeconds(0.2);
  EXPECT_NEAR(PlayerYaw(), 0.0f, 0.01f);
  game.Input().Move(kPress + engine::Vec2(100.0f, 0.0f));
  game.RunSeconds(0.1);
  EXPECT_GT(PlayerYaw(), 30.0f);  // each held frame restarts the 0.1 s turn from where it stands
  game.RunSeconds(0.4);
  EXPECT_NEAR(PlayerYaw(), 45.0f, 0.05f);
}

TEST_F(ThrowTest, SicklePreviewEndsOnTheEnemyAheadAndOutlinesIt) {
  game.Input().Press(kPress);
  game.Tick();
  const engine::LineRenderer& line = *Throws().Line();
  ASSERT_TRUE(line.Enabled());
  ASSERT_EQ(line.PositionCount(), 2);
  EXPECT_NEAR(line.positions[1].x, 0.0f, 0.01f);
  EXPECT_GT(line.positions[1].z, 2.0f);  // level 1's enemy stands at z 3
  EXPECT_LT(line.positions[1].z, 3.0f);
  ASSERT_NE(Throws().Highlighted(), nullptr);
  EXPECT_TRUE(Throws().Highlighted()->Enabled());
  EXPECT_EQ(Throws().Highlighted()->GetNode().Name(), "Enemy");
}

TEST_F(ThrowTest, SicklePreviewStopsAtAnEndBoundaryWithoutABounce) {
  game.Input().Press(kPress);
  game.Tick();
  game.Input().Move(kPress + engine::Vec2(100.0f, 0.0f));  // heading 45: towards the east edge
  game.RunSeconds(0.2);
  // The east boundary is tagged "End": the line stops there without a bounce.
  EXPECT_EQ(Throws().Line()->PositionCount(), 2);
  EXPECT_NEAR(Throws().Line()->positions[1].x, 3.0f, 0.05f);
  EXPECT_EQ(Throws().Highlighted(), nullptr);
}

TEST_F(ThrowTest, ReleaseBeforeTheAnimationEventThrowsOneTenthAfterIt) {
  game.Tap(kPress);  // released after one frame; the "throw" clip calls IsOver at 0.2 s
  EXPECT_EQ(Throws().ReadyNum(), 1);
  EXPECT_TRUE(Throws().isThrow);
  game.RunSeconds(0.15);
  EXPECT_EQ(Flying(), 0);
  game.RunSeconds(0.15);
  EXPECT_EQ(Flying(), 1);
  EXPECT_EQ(Throws().ShootIndex(), 1);
  EXPECT_TRUE(game.Log().Contains("AudioManager:PlayBgmflight"));
}

TEST_F(ThrowTest, AnEventDuringTheHoldLetsTheReleaseOpenTheGate) {
  game.Input().Press(kPress);
  game.RunSeconds(0.5);
  EXPECT_EQ(Throws().ReadyNum(), 1);
  EXPECT_EQ(Flying(), 0);
  game.Input().Release();
  game.Tick();
  EXPECT_TRUE(Throws().isHideSickle);
  game.RunSeconds(0.05);
  EXPECT_EQ(Flying(), 0);
  game.RunSeconds(0.1);
  EXPECT_EQ(Flying(), 1);
}

TEST_F(ThrowTest, WeaponComesBackAndInputReopensAfterTheThrow) {
  game.Input().Press(kPress);
  game.Tick();
  game.Input().Move(kPress + engine::Vec2(100.0f, 0.0f));  // away from the enemy: the level goes on
  game.Input().Release();
  game.Tick();
  game.RunSeconds(0.4);  // thrown at 0.3 s, the weapon grows back from 0.5 s
  EXPECT_TRUE(Throws().isHideSickle);
  game.RunSeconds(0.6);
  EXPECT_FALSE(Throws().isHideSickle);
  EXPECT_TRUE(Throws().peopleController->weapon->ActiveSelf());
}

TEST_F(ThrowTest, RestartRightAfterTheGateOpensSpawnsNothingAndRefillsTheQueue) {
  game.Input().Press(kPress);
  game.RunSeconds(0.3);
  game.Input().Release();
  game.Tick();  // the gate opens; the throw would follow 0.1 s later
  LevelManager::Instance()->RestartLevel();
  game.RunSeconds(0.5);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(Throws().ShootIndex(), 0);
  EXPECT_EQ(MainPanel::Panel().weaponControl->GetWeaponNum(), 2);
}

TEST_F(ThrowTest, LastThrowEndingWithTheEnemyAliveFailsTheLevel) {
  for (int i = 0; i < 2; ++i) {
    game.Input().Press(kPress);
    game.Tick();
    game.Input().Move(kPress + engine::Vec2(100.0f, 0.0f));  // away from the enemy
    game.RunSeconds(0.3);
    game.Input().Release();
    game.RunSeconds(1.5);
  }
  EXPECT_TRUE(GameManager::Instance()->isEnd);
  EXPECT_TRUE(game.Log().Contains("===>GAEventLog:Progression_Fail:Level1"));
  EXPECT_EQ(game.Log().Count("AudioManager:StopBgmflight"), 2);
  game.RunSeconds(3.0);
  EXPECT_TRUE(Fail::Panel().GetNode().ActiveSelf());
}

TEST_F(ThrowTest, QueueUsedUpIgnoresPresses) {
  Throws().m_attckType.clear();
  game.Input().Press(kPress);
  game.Tick();
  EXPECT_FALSE(Throws().IsPressed());
}

}  // namespace
}  // namespace game

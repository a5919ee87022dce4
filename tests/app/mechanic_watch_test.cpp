// The solver's account of a level's mechanics on fixture Level3 of
// tests/fixtures/solver: a one-way walker steps into an electrified zone
// before the first throw can be made, and the standing enemy wears a scarf
// that takes over his head's skeleton.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runner/solver/level_session.h"
#include "app/runner/solver/mechanics.h"
#include "app/runner/solver/trial.h"
#include "game/aiming/sickle_manager.h"
#include "game/core/game_setup.h"
#include "game/core/level_manager.h"
#include "tests/support/temp_folder.h"

namespace app::solver {
namespace {

class MechanicWatchTest : public ::testing::Test {
 protected:
  testsupport::TempFolder folder;
  game::GameContent content{{std::string(RICOCHET_SOURCE_DIR) + "/tests/fixtures/solver",
                             std::string(RICOCHET_SOURCE_DIR) + "/content"}};
  LevelSession session{content, {3, 1, folder.Path().string()}};
  WatchedSession watched{session};
};

TEST_F(MechanicWatchTest, AZoneThatElectrocutedAWalkerBeforeTheFirstThrowHasActed) {
  ASSERT_TRUE(session.Loaded());
  ASSERT_TRUE(watched.ReachFirstThrow(30));
  const engine::Node& level = *game::LevelManager::Instance()->Level;
  watched.Watch().Begin(session.GetWorld(), level);
  const MechanicSet acted = watched.Watch().Acted();
  EXPECT_TRUE(Has(acted, Mechanic::Electric)) << MechanicNames(acted);
  EXPECT_TRUE(Has(acted, Mechanic::WalkerOneWay)) << MechanicNames(acted);
  EXPECT_TRUE(watched.Watch().Pending()) << "he is not yet counted out";

  // He dies of it alone, later, without a throw.
  const TrialResult idle = watched.Idle();
  EXPECT_EQ(idle.kills, 1);
  EXPECT_FALSE(idle.pending);
}

TEST_F(MechanicWatchTest, ABoneSwapOnAnEnemyIsFoundAmongTheLevelsMechanics) {
  ASSERT_TRUE(session.Loaded());
  ASSERT_TRUE(watched.ReachFirstThrow(30));
  const engine::Node& level = *game::LevelManager::Instance()->Level;
  std::vector<int> queue;
  for (game::AttackType kind : session.Throws()->m_attckType) queue.push_back(static_cast<int>(kind));
  EXPECT_TRUE(Has(MechanicsPresent(level, queue), Mechanic::Bones));
}

}  // namespace
}  // namespace app::solver

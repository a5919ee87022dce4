/*
 * Checks that the row of weapon icons follows the throw queue. The harness loads the fixture
 * scene, the test fires the manager's shoot action directly instead of aiming and releasing, and
 * the row's nodes are read back at once, without a tick in between.
 */
#include <gtest/gtest.h>

#include "game/aiming/sickle_manager.h"
#include "game/aiming/weapon_control.h"
#include "game/ui/main_panel.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::FixturePath;
using testing::GameHarness;

// The fixture's level queue is [Sickle, Poison, RPG] and the row has three
// icons, each with its overlay as child 0.
class WeaponIconsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.LoadScene();
    game.Tick();
  }
  engine::Node& Row() { return MainPanel::Panel().weaponControl->GetNode(); }
  // Hidden icons are skipped, so the result's length is also the number of icons shown.
  std::vector<float> ShownX() {
    std::vector<float> xs;
    for (int i = 0; i < Row().ChildCount(); ++i) {
      if (Row().Child(i)->ActiveSelf()) xs.push_back(Row().Child(i)->LocalPosition().x);
    }
    return xs;
  }
  bool Marked(int icon) { return Row().Child(icon)->Child(0)->ActiveSelf(); }

  GameHarness game{{FixturePath("game-flow")}};
};

TEST_F(WeaponIconsTest, RowShowsTheThrowsLeftCentredAndMarksTheNext) {
  // Icons stand 46 apart around zero: three give -46, 0, 46, and two give -23, 23.
  EXPECT_EQ(ShownX(), (std::vector<float>{-46, 0, 46}));
  EXPECT_TRUE(Marked(0));
  EXPECT_FALSE(Marked(1));
  SickleManager::Instance()->shootAction.Invoke();
  EXPECT_EQ(ShownX(), (std::vector<float>{-23, 23}));
  EXPECT_EQ(MainPanel::Panel().weaponControl->GetWeaponNum(), 2);
  EXPECT_EQ(MainPanel::Panel().weaponControl->Pianyi(), 1);
  SickleManager::Instance()->shootAction.Invoke();
  SickleManager::Instance()->shootAction.Invoke();
  EXPECT_TRUE(ShownX().empty());
  EXPECT_FALSE(Row().Child(0)->ActiveSelf());
}

}  // namespace
}  // namespace game

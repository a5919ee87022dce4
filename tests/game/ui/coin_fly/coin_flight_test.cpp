// One coin's flight: its rate, following a moving target, the arrival's
// grow and fade, flights that can never arrive, and a reused coin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "game/ui/tween_drivers/vosk_tween_color_driver.h"
#include "tests/game/ui/coin_fly/coin_scene.h"

namespace game {
namespace {

using engine::Vec3;
using testing::CoinScene;

const Vec3 kStart{100.0f, 150.0f, 0.0f};

class CoinFlightTest : public ::testing::Test {
 protected:
  CoinTween* FlyOne(float acce, float duration, std::int32_t type = 0) {
    return scene.panel->ShowSingleCoin(
        kStart, scene.target, 5, type, acce, [this] { arrivedAt.push_back(scene.received); }, duration);
  }

  CoinScene scene;
  std::vector<std::vector<std::int32_t>> arrivedAt;  // the amounts received when each flight's callback ran
};

TEST_F(CoinFlightTest, SingleCoinAtRateTwoArrivesAfterHalfTheDuration) {
  FlyOne(2.0f, 1.05f);
  scene.game.Tick(31);  // 0.517 s
  EXPECT_TRUE(arrivedAt.empty());
  scene.game.Tick(1);  // 0.533 s: past half of 1.05 s
  ASSERT_EQ(arrivedAt.size(), 1u);
  EXPECT_EQ(arrivedAt[0], std::vector<std::int32_t>{5});  // the amount is reported before the callback
}

TEST_F(CoinFlightTest, CoinFollowsATargetThatMovesDuringTheFlight) {
  const Vec3 first = scene.target->Position();
  CoinTween* coin = FlyOne(1.0f, 1.0f);
  scene.game.Tick(30);
  const Vec3 moved{-250.0f, 600.0f, 0.0f};
  scene.target->SetPosition(moved);
  Vec3 landing{0.0f};
  scene.panel->onReceivedCoin = [&](std::int32_t) { landing = coin->GetNode().Position(); };
  scene.game.RunSeconds(0.6);
  ASSERT_EQ(arrivedAt.size(), 1u);
  // The last sampled point of the curve, one frame short of its end.
  EXPECT_LT(glm::distance(landing, moved), 0.05f * glm::distance(kStart, moved));
  EXPECT_GT(glm::distance(landing, first), 0.5f * glm::distance(first, moved));
}

TEST_F(CoinFlightTest, ArrivedCoinGrowsAndFadesThenIsFreed) {
  CoinTween* coin = FlyOne(1.0f, 0.5f);
  scene.game.RunSeconds(0.5);
  ASSERT_EQ(arrivedAt.size(), 1u);
  scene.game.RunSeconds(0.15);
  EXPECT_NEAR(coin->GetNode().LocalScale().x, 1.5f, 0.05f);
  EXPECT_NEAR(coin->image->color.a, 0.5f, 0.05f);
  EXPECT_TRUE(coin->GetNode().ActiveInHierarchy());
  scene.game.RunSeconds(0.2);
  EXPECT_FALSE(coin->GetNode().ActiveInHierarchy());
  EXPECT_EQ(coin->GetNode().LocalScale(), Vec3(2.0f));
  EXPECT_EQ(coin->image->color.a, 0.0f);
}

TEST_F(CoinFlightTest, FlightThatCanNeverArriveStaysAtTheStartWithoutCallbacks) {
  struct Timing {
    float duration, acce;
    const char* error;
  };
  for (const Timing timing :
       {Timing{0.0f, 1.0f, "flight duration must be above 0 s"},
        Timing{-1.0f, 1.0f, "flight duration must be above 0 s"}, Timing{1.0f, 0.0f, "coin rate must be above 0"},
        Timing{1.0f, -2.0f, "coin rate must be above 0"}}) {
    scene.game.Log().Clear();
    CoinTween* coin = FlyOne(timing.acce, timing.duration, 3);
    scene.game.RunSeconds(2.0);
    EXPECT_LT(glm::distance(coin->GetNode().Position(), kStart), 1e-3f) << timing.duration << " " << timing.acce;
    EXPECT_TRUE(coin->GetNode().ActiveInHierarchy());
    EXPECT_EQ(scene.game.Log().Count(timing.error), 1) << timing.duration << " " << timing.acce;
  }
  EXPECT_TRUE(arrivedAt.empty());
  EXPECT_TRUE(scene.received.empty());
}

TEST_F(CoinFlightTest, AnchoredStartIsTheTempRectsPlaceInThePanel) {
  const engine::Vec2 anchor{-120.0f, 80.0f};
  CoinTween* coin = scene.panel->ShowSingleCoin(anchor, scene.target, 1, 0, 1.0f, nullptr, 1.0f);
  const Vec3 expected = scene.panelNode->GetComponent<engine::RectTransform>()->WorldPositionOfAnchoredPosition(anchor);
  EXPECT_LT(glm::distance(coin->GetNode().Position(), expected), 1e-3f);
}

// A coin whose fade driver steps before its scale driver: the fade's end
// frees it before the scale run's last step, which must not be left over
// for the coin's next flight.
TEST_F(CoinFlightTest, ReusedCoinStartsItsFlightAtScaleOne) {
  CoinTween* coin = FlyOne(1.0f, 0.5f);
  coin->GetNode().AddComponent<VoskTweenColorDriver>();
  scene.game.RunSeconds(0.5 + 0.3 + 0.1);
  ASSERT_FALSE(coin->GetNode().ActiveInHierarchy());

  ASSERT_EQ(FlyOne(1.0f, 0.5f), coin);
  for (int frame = 0; frame < 20; ++frame) {
    scene.game.Tick();
    ASSERT_EQ(coin->GetNode().LocalScale(), Vec3(1.0f)) << "frame " << frame;
  }
}

}  // namespace
}  // namespace game

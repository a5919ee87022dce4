// Batches of 20 coins: the amount shared out, the pool reused and grown,
// and the control points drawn by spread type.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <set>

#include "engine/core/log.h"
#include "tests/game/ui/coin_fly/coin_scene.h"

namespace game {
namespace {

using engine::Vec3;
using testing::CoinScene;

constexpr float kDuration = 1.0f;
const Vec3 kStart{100.0f, 150.0f, 0.0f};

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

class CoinBatchTest : public ::testing::Test {
 protected:
  void Fly(std::int32_t amount, std::int32_t type = 1) {
    scene.panel->ShowCoins(
        kStart, scene.target, amount, type, [this] { receivedAtComplete.push_back(scene.received.size()); }, kDuration);
  }
  // Long enough for every coin of a batch to arrive and fade.
  void RunToTheEnd() { scene.game.RunSeconds(kDuration + 0.5); }

  CoinScene scene;
  // One entry for each run of the batch callback: how many amounts had been reported by then. It
  // shows both how often and how late a batch completes.
  std::vector<std::size_t> receivedAtComplete;
};

TEST_F(CoinBatchTest, AmountIsSharedOverTwentyCoinsWithTheRestOnTheLastToArrive) {
  struct Share {
    std::int32_t amount, each, last;
  };
  // The division truncates toward zero and the last coin takes what is left: 45 / 20 = 2 and 45 -
  // 19 x 2 = 7; for -45 it is -2 and -45 + 38 = -7. An amount of 7 travels wholly on the last
  // coin.
  for (const Share share : {Share{45, 2, 7}, Share{7, 0, 7}, Share{-45, -2, -7}, Share{40, 2, 2}}) {
    scene.received.clear();
    receivedAtComplete.clear();
    Fly(share.amount);
    RunToTheEnd();
    ASSERT_EQ(scene.received.size(), 20u) << "amount " << share.amount;
    for (std::size_t i = 0; i + 1 < scene.received.size(); ++i) EXPECT_EQ(scene.received[i], share.each);
    EXPECT_EQ(scene.received.back(), share.last) << "amount " << share.amount;
    EXPECT_EQ(std::accumulate(scene.received.begin(), scene.received.end(), 0), share.amount);
    EXPECT_EQ(receivedAtComplete, std::vector<std::size_t>{20u}) << "amount " << share.amount;
  }
}

TEST_F(CoinBatchTest, FirstBatchMakesTwentyCoinsAndALaterOneReusesThem) {
  Fly(20);
  const std::vector<CoinTween*> first = scene.Coins();
  EXPECT_EQ(first.size(), 20u);
  RunToTheEnd();
  EXPECT_EQ(scene.FreeCoins(), 20);
  for (const CoinTween* coin : first) EXPECT_EQ(coin->image->color.a, 0.0f);

  Fly(20);
  EXPECT_EQ(scene.Coins(), first);
  // A finished coin is left inactive, transparent and grown, so a second launch has to undo each
  // of these.
  for (const CoinTween* coin : first) {
    EXPECT_TRUE(coin->GetNode().ActiveInHierarchy());
    EXPECT_EQ(coin->image->color, engine::Vec4(1.0f));
    EXPECT_EQ(coin->GetNode().LocalScale(), Vec3(1.0f));
    ExpectNear(coin->GetNode().Position(), kStart, 1e-3f);
  }
}

TEST_F(CoinBatchTest, BatchDuringAFlightMakesTwentyMoreCoins) {
  Fly(20);
  // Even the fastest coin, at rate 2.9, needs about 0.345 s, and ten frames are 0.17 s, so the
  // pool has nothing to reuse.
  scene.game.Tick(10);  // no coin has arrived yet
  Fly(20);
  EXPECT_EQ(scene.Coins().size(), 40u);
  EXPECT_EQ(scene.FreeCoins(), 0);
}

TEST_F(CoinBatchTest, BatchAfterTheFastestCoinsFadedReusesThemAndMakesTheRest) {
  Fly(20);
  scene.game.RunSeconds(0.75);  // coins 15..19 arrived before 0.4 s and have faded
  // The count is read, not fixed, because it hangs on the frame in which each fade ends. The
  // asserts keep it a mixed case: with 0 or 20 free, the next batch would only create or only
  // reuse.
  const int free = scene.FreeCoins();
  ASSERT_GT(free, 0);
  ASSERT_LT(free, 20);
  Fly(20);
  // The batch takes the free coins and makes 20 - free new ones: 20 + 20 - free.
  EXPECT_EQ(scene.Coins().size(), static_cast<std::size_t>(40 - free));
  EXPECT_EQ(scene.FreeCoins(), 0);
}

TEST_F(CoinBatchTest, TypeOutsideOneToFiveSendsEveryCoinAlongTheSameCurve) {
  for (std::int32_t type : {0, 6, -1}) {
    Fly(20, type);
    scene.game.Tick(16);  // the last frame placed coin i at clock 15/60 x (1 + 0.1 i)
    const std::vector<CoinTween*> coins = scene.Coins();
    ASSERT_EQ(coins.size(), 20u);
    for (std::size_t i = 0; i < coins.size(); ++i) {
      // Coin 0 is at t = 0.25 and coin 19, at rate 2.9, at 0.725, so all twenty are still on the
      // curve. From the second type on the coins are reused, so the index fits only if the panel
      // hands them out in the order they were made.
      const float t = 15.0f / 60.0f * (1.0f + 0.1f * static_cast<float>(i)) / kDuration;
      const Vec3 expected =
          CoinTween::GetBezierPos(t, kStart, scene.controlPoint->Position(), scene.target->Position());
      ExpectNear(coins[i]->GetNode().Position(), expected, 1e-2f);
    }
    RunToTheEnd();
  }
}

// The control points drawn for a spread type, in control-point units from
// "BezierControlPoint": whole numbers in a range, or reals in a range.
struct Spread {
  std::int32_t type;
  float minX, maxX, minY, maxY;
  bool wholeX;
  engine::RenderMode renderMode = engine::RenderMode::ScreenSpaceOverlay;
  float unit = 100.0f;  // world units per control-point unit
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Spread's namespace; a
// failing case is then described by type and unit instead of raw bytes.
void PrintTo(const Spread& spread, std::ostream* out) { *out << "type " << spread.type << " unit " << spread.unit; }

class ControlPointTest : public ::testing::TestWithParam<Spread> {};

TEST_P(ControlPointTest, ControlPointsFillTheTypesRangeAndNoMore) {
  const Spread spread = GetParam();
  CoinScene scene(spread.renderMode);
  scene.target->SetPosition(kStart);  // start = end: the coin moves 2t(1 - t) x (control point - start)
  constexpr int kCoins = 200;
  for (int i = 0; i < kCoins; ++i) {
    scene.panel->ShowSingleCoin(kStart, scene.target, 1, spread.type, 1.0f, nullptr, kDuration);
  }
  scene.game.Tick(16);  // the coins were last placed at t = 0.25
  const Vec3 centre = scene.controlPoint->Position();
  std::set<float> xs, ys;
  for (const CoinTween* coin : scene.Coins()) {
    // Solves the curve for the control point: at t = 0.25 the factor 2t(1 - t) is 0.375, so a coin
    // 112.5 units from the start had its control point 300 units away.
    const Vec3 control = kStart + (coin->GetNode().Position() - kStart) / (2.0f * 0.25f * 0.75f);
    const Vec3 offset = (control - centre) / spread.unit;
    EXPECT_NEAR(offset.z, 0.0f, 1e-3f);
    EXPECT_GE(offset.x, spread.minX - 1e-3f);
    EXPECT_LE(offset.x, spread.maxX + 1e-3f);
    EXPECT_GE(offset.y, spread.minY - 1e-3f);
    EXPECT_LE(offset.y, spread.maxY + 1e-3f);
    EXPECT_NEAR(offset.y, std::round(offset.y), 1e-3f);
    if (spread.wholeX) {
      EXPECT_NEAR(offset.x, std::round(offset.x), 1e-3f);
    }
    xs.insert(std::round(offset.x));
    ys.insert(std::round(offset.y));
  }
  // Every whole value of the ranges comes up among 200 draws.
  EXPECT_EQ(ys.size(), static_cast<std::size_t>(spread.maxY - spread.minY + 1));
  // Type 5 is the widest, with 7 - (-5) + 1 = 13 values of x. Type 1 draws real x values, so it
  // has no count to meet.
  if (spread.wholeX) {
    EXPECT_EQ(xs.size(), static_cast<std::size_t>(spread.maxX - spread.minX + 1));
  }
}

// The last two rows repeat types 5 and 4 on other canvases: one control-point unit is 1 world unit
// on the camera canvas and 100 on the world-space one, as on the overlay.
INSTANTIATE_TEST_SUITE_P(Types, ControlPointTest,
                         ::testing::Values(Spread{1, -1.5f, 1.5f, -2, -1, false}, Spread{2, -2, 3, -3, -1, true},
                                           Spread{3, -5, 6, -3, 2, true}, Spread{4, -5, 6, -3, -1, true},
                                           Spread{5, -5, 7, -8, -1, true},
                                           Spread{5, -5, 7, -8, -1, true, engine::RenderMode::ScreenSpaceCamera, 1.0f},
                                           Spread{4, -5, 6, -3, -1, true, engine::RenderMode::WorldSpace, 100.0f}));

TEST(CoinPanelSetupTest, PanelWithoutItsChildrenReportsAndFliesNothing) {
  testing::GameHarness game{{testing::ShippedContentPath()}};
  engine::Node* canvas = game.World().CreateNode("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* panel = game.World().CreateNode("Bare", canvas)->AddComponent<CoinTweenPanel>();
  panel->coinTweenPrefab = game.Content().LoadTemplateOrThrow("UI/CoinTween");
  panel->ShowCoins(kStart, canvas, 10, 1, nullptr, kDuration);
  EXPECT_EQ(panel->ShowSingleCoin(engine::Vec2(0.0f), canvas, 10, 1, 1.0f, nullptr, kDuration), nullptr);
  // One report for each call: the batch gives up as a whole and does not repeat the error for each
  // of its coins.
  EXPECT_EQ(game.Log().Count("error: CoinTweenPanel on \"Bare\": no child \"Coins\""), 2);
  EXPECT_TRUE(panel->GetNode().GetComponentsInChildren<CoinTween>(true).empty());
}

TEST(CoinPanelSetupTest, PrefabWithoutACoinTweenIsReported) {
  CoinScene scene;
  scene.panel->coinTweenPrefab = scene.game.Content().LoadTemplateOrThrow("Effects/HitSpark");
  EXPECT_EQ(scene.panel->ShowSingleCoin(kStart, scene.target, 1, 1, 1.0f, nullptr, kDuration), nullptr);
  EXPECT_EQ(scene.game.Log().Count("has no CoinTween and Image on its root"), 1);
  scene.game.Tick();
  EXPECT_TRUE(scene.Coins().empty());
}

}  // namespace
}  // namespace game

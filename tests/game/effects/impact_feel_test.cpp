// The weight of a hit on the shipped level 3, where one rocket's burst kills
// both enemies and wins the level: the camera shakes in what is drawn only,
// the enemies flash white, and the winning kill plays out in slow motion.
#include "game/effects/impact_feel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ragdoll/ragdoll_rig.h"
#include "engine/render/renderer.h"
#include "game/characters/enemy_controller.h"
#include "game/characters/enemy_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"
#include "game/core/scene_vocabulary.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::GameHarness;
using testing::ShippedContentPath;

class ImpactFeelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Prefs().SetInt(keys::kLevelNumber, 3);
    game.LoadScene();
    // The level is loaded in the first of these frames, so LevelCamera and the enemy list can be
    // used from here on.
    game.Tick(2);
  }
  engine::Camera& LevelCamera() { return *LevelManager::Instance()->levelController->_mainCamara; }
  ImpactFeel& Feel() { return *ImpactFeel::Instance(); }
  // Level 3's rocket at heading 13 bursts between the two enemies.
  void ThrowUntilThePass() {
    game.Input().Press({270.0f, 300.0f});
    game.Tick();
    game.Input().Move({292.5f, 297.4f});
    game.RunSeconds(0.3);
    game.Input().Release();
    // Stops in the very frame the level is won, so callers see the shake, flash and slow motion
    // from their beginning. The limit of 180 frames keeps a throw that misses from looping for
    // ever.
    for (int frame = 0; frame < 180 && !GameManager::Instance()->isEnd; ++frame) game.Tick();
    // ASSERT leaves just this helper; the test that called it runs on, and its own checks then
    // fail too.
    ASSERT_TRUE(GameManager::Instance()->isEnd);
  }
  GameHarness game{{ShippedContentPath()}};
};

TEST_F(ImpactFeelTest, TheWinningBlastShakesOnlyTheDrawnViewAndTheShakeDiesWithinItsTime) {
  // Both are taken before the throw, as the reference for the undisturbed camera.
  const engine::Vec3 placed = LevelCamera().GetNode().Position();
  const engine::Mat4 view = LevelCamera().ViewMatrix();
  ThrowUntilThePass();
  game.Tick();
  const engine::Vec3 first = LevelCamera().shakeOffset;
  game.Tick();
  const engine::Vec3 second = LevelCamera().shakeOffset;
  EXPECT_GT(glm::length(first), 0.02f);
  EXPECT_NE(first, second) << "the view wobbles from frame to frame";
  // The camera the game placed, and everything aimed or cast through it, stay.
  EXPECT_EQ(LevelCamera().GetNode().Position(), placed);
  // The shake is held in shakeOffset alone. If it moved the node or the view matrix, aiming
  // through the camera would wobble with it.
  EXPECT_EQ(LevelCamera().ViewMatrix(), view);
  // The effects camera riding on the level camera draws the same shaken view.
  const auto cameras = LevelCamera().GetNode().GetComponentsInChildren<engine::Camera>();
  ASSERT_EQ(cameras.size(), 2u);
  EXPECT_EQ(cameras[1]->shakeOffset, second);
  game.RunSeconds(Feel().shakeSeconds);
  // Exactly zero is expected, not merely small, so that the drawn view comes to rest on the placed
  // one.
  EXPECT_EQ(LevelCamera().shakeOffset, engine::Vec3(0.0f));
}

TEST_F(ImpactFeelTest, KilledEnemiesFlashWhiteAndFadeBack) {
  ThrowUntilThePass();
  std::vector<engine::Renderer*> flashed;
  // Every root of the world is searched, not just the level, so the pieces are found wherever they
  // hang in the tree. The flash is read in the frame of the kill, before it has faded below the
  // threshold of 0.5.
  for (engine::Node* root : game.World().RootNodes()) {
    for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>()) {
      if (renderer->flash > 0.5f) flashed.push_back(renderer);
    }
  }
  EXPECT_GE(flashed.size(), 2u) << "both enemies' pieces";
  // The extra 0.05 s carries the run past the last frame of the fade, after which the flash must
  // be exactly 0.
  game.RunSeconds(Feel().flashSeconds + 0.05);
  for (engine::Renderer* renderer : flashed) EXPECT_EQ(renderer->flash, 0.0f);
}

TEST_F(ImpactFeelTest, AnElectrocutedEnemyFlashesAndShakesTheView) {
  EnemyController& enemy = *EnemyManager::Instance()->enemyControllers.at(0);
  // Called directly and with no frame run afterwards, so both effects are read at full strength:
  // the shake equals killShake and the flash is exactly 1 on each renderer.
  enemy.BeElectrocuted();
  EXPECT_NEAR(Feel().ShakeStrength(), Feel().killShake, 1e-6f);
  const auto renderers = enemy.GetNode().GetComponentsInChildren<engine::Renderer>();
  ASSERT_FALSE(renderers.empty());
  for (const engine::Renderer* renderer : renderers) EXPECT_EQ(renderer->flash, 1.0f);
}

TEST_F(ImpactFeelTest, ABlastThrowsTheKilledBodiesOffTheirFeet) {
  std::vector<engine::Ref<engine::Node>> hips;
  std::vector<float> standing;
  for (const auto& enemy : EnemyManager::Instance()->enemyControllers) {
    engine::Node& root = *enemy->GetNode().Parent();
    // The path to the body goes up from the controller's node to its parent, down to the first rig
    // found there, and then to a fixed child of the rig. A change to that structure breaks this
    // lookup.
    engine::Node* body = root.GetComponentsInChildren<engine::RagdollRig>().at(0)->GetNode().Child(
        structure::kRigBodyRootChild);
    hips.emplace_back(body);
    standing.push_back(body->Position().y);
  }
  ASSERT_EQ(hips.size(), 2u);
  ThrowUntilThePass();
  // The peak is kept and not the last height, since a thrown body may already be falling or lying
  // down when the 30 frames are over. Starting from the standing height, it can only grow.
  std::vector<float> highest = standing;
  for (int frame = 0; frame < 30; ++frame) {
    game.Tick();
    for (std::size_t i = 0; i < hips.size(); ++i) highest[i] = std::max(highest[i], hips[i]->Position().y);
  }
  for (std::size_t i = 0; i < hips.size(); ++i) EXPECT_GT(highest[i], standing[i] + 0.15f) << "enemy " << i;
}

// The time scale is read 0.05 s before the slow motion should end and 0.05 s after. The length is
// in real seconds: measured in slowed game time it would last longer by the factor the game is
// slowed.
TEST_F(ImpactFeelTest, TheWinningKillSlowsTimeForHalfARealSecond) {
  engine::Time& time = game.World().GetTime();
  ThrowUntilThePass();
  EXPECT_FLOAT_EQ(time.timeScale, Feel().slowMotionScale);
  game.RunSeconds(Feel().slowMotionSeconds - 0.05);
  EXPECT_FLOAT_EQ(time.timeScale, Feel().slowMotionScale);
  game.RunSeconds(0.1);
  EXPECT_FLOAT_EQ(time.timeScale, 1.0f);
}

TEST_F(ImpactFeelTest, APauseDuringTheSlowMotionStaysAPause) {
  ThrowUntilThePass();
  game.World().GetTime().timeScale = 0.0f;  // the developer key P
  // One second is well past the end of the slow motion. Its end may put back the scale it set
  // itself, but not override one that something else has set meanwhile; otherwise a paused game
  // would start moving.
  game.RunSeconds(1.0);
  EXPECT_FLOAT_EQ(game.World().GetTime().timeScale, 0.0f);
}

TEST_F(ImpactFeelTest, AnExplosionShakesByTheScaleItIsPlacedWithAndAWeakerShakeWaits) {
  auto spawn = [&](float scale) {
    engine::Node* effect = game.World().CreateNode("Boom");
    effect->SetLocalScale(engine::Vec3(scale));
    // The strength is set after AddComponent, so the component must not read it before the frame
    // that spawn runs next. The shake is strength times scale: 0.3 * 1.5 gives 0.45 and 0.3 * 2.5
    // gives 0.75.
    effect->AddComponent<ShakeOnSpawn>()->strength = 0.3f;
    game.Tick();
  };
  spawn(1.5f);
  EXPECT_NEAR(Feel().ShakeStrength(), 0.45f, 1e-4f);
  spawn(2.5f);
  EXPECT_NEAR(Feel().ShakeStrength(), 0.75f, 1e-4f);
  // This one would give 0.45 again. It is weaker than the 0.75 still playing, so it does not take
  // over; a small blast just after a large one must not cut the large one short.
  spawn(1.5f);
  EXPECT_NEAR(Feel().ShakeStrength(), 0.75f, 1e-4f) << "the stronger shake plays on";
  // At a given moment the offset grows in step with the strength: 0.8 moves the view twice as far
  // as 0.4. At shakeSeconds it is zero, even at full strength.
  EXPECT_NEAR(glm::length(Feel().ShakeOffset(0.8f, 0.01f)), 2.0f * glm::length(Feel().ShakeOffset(0.4f, 0.01f)),
              1e-4f);
  EXPECT_EQ(Feel().ShakeOffset(1.0f, Feel().shakeSeconds), engine::Vec3(0.0f));
}

}  // namespace
}  // namespace game

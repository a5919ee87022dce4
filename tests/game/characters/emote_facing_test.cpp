// An enemy's emote faces the camera whichever way he stands or walks: the
// shipped levels with walkers that turn (a zigzag, a patrol round a
// rectangle, a walk round a corner) and standing enemies turned towards the
// player, watched for a few seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "game/characters/enemy_controller.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::GameHarness;
using testing::ShippedContentPath;

// The cosine of two degrees: as good as the same direction.
constexpr float kSameDirection = 0.9994f;

engine::Vec3 Forward(const engine::Node& node) { return node.Rotation() * engine::kForward; }
engine::Vec3 Up(const engine::Node& node) { return node.Rotation() * engine::kUp; }

class EmoteFacing : public ::testing::TestWithParam<int> {};

TEST_P(EmoteFacing, EveryShownEmoteFacesTheCameraWhileTheEnemiesTurn) {
  GameHarness game{{ShippedContentPath()}};
  game.Prefs().SetInt("LevelNumber", GetParam());
  game.LoadScene();
  game.Tick(2);
  const LevelController* level = LevelManager::Instance()->levelController.Get();
  ASSERT_TRUE(level && level->_mainCamara);
  const engine::Node& camera = level->_mainCamara->GetNode();
  const std::vector<EnemyController*> enemies =
      LevelManager::Instance()->Level->GetComponentsInChildren<EnemyController>();
  ASSERT_FALSE(enemies.empty());

  // How far each enemy's figure turns away from the way it first faced.
  std::vector<float> leastAlike(enemies.size(), 1.0f);
  std::vector<engine::Vec3> firstFacing;
  for (const EnemyController* enemy : enemies) firstFacing.push_back(Forward(enemy->GetNode()));
  for (int sample = 0; sample < 30; ++sample) {
    game.Tick(10);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
      const EnemyController& enemy = *enemies[i];
      leastAlike[i] = std::min(leastAlike[i], glm::dot(Forward(enemy.GetNode()), firstFacing[i]));
      int shown = 0;
      for (const auto& emote : enemy.emos) {
        if (!emote || !emote->ActiveInHierarchy()) continue;
        ++shown;
        // The emote is the canvas's child; the canvas is what turns.
        const engine::Node& sign = *emote->Parent();
        EXPECT_GT(glm::dot(Forward(sign), Forward(camera)), kSameDirection)
            << enemy.GetNode().Parent()->Name() << " at frame " << (sample + 1) * 10;
        EXPECT_GT(glm::dot(Up(sign), Up(camera)), kSameDirection) << enemy.GetNode().Parent()->Name();
      }
      EXPECT_EQ(shown, 1) << enemy.GetNode().Parent()->Name();
    }
  }
  // Someone in the level turned well away (more than 37 degrees) from where
  // he first faced, so the emotes were seen from more than one side of
  // their owners.
  EXPECT_LT(*std::min_element(leastAlike.begin(), leastAlike.end()), 0.8f);
}

// 16: a walker zigzagging down a corridor; 17: a patrol round a rectangle;
// 30: a walker coming round a corner and two standing enemies.
INSTANTIATE_TEST_SUITE_P(Levels, EmoteFacing, ::testing::Values(16, 17, 30));

}  // namespace
}  // namespace game

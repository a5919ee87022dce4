// Keeps the player's level count, maps it onto the level templates in a
// cycle, loads, restarts and advances levels, answers the end of a level and
// reports level progression to analytics and the log.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "engine/platform/analytics_client.h"
#include "game/core/base_manager.h"

namespace engine {
class Node;
}

namespace game {

class LevelController;

class LevelManager : public BaseManager<LevelManager> {
 public:
  static void Describe(engine::ComponentType<LevelManager>& type);

  // Subscribes to the fail and pass events, then loads the saved level.
  void Start() override;

  // Reads the saved count into Levelnum (a count below 1 is read as 1, with
  // a warning); returns its template index.
  int GetLevel();
  // The template index of Levelnum, without reading the store.
  int getlevelnum() const;
  // Loads, instantiates and starts template `num`.
  void SetLevel(int num);
  void SaveLevel(int num);
  // Saves n + 1 (n itself once n is the largest int), loads its template,
  // then reports level n complete.
  void NextLevel();
  // Stops every tween, destroys the level and loads it again.
  void RestartLevel();
  void jumplevel(int newlevelnum);

  void GameFail();
  void GamePass();

  void GALevelStart();
  void GALevelComplete();
  void GALevelFail();

  // Template index (1..maxlevelnum) of a level count: the remainder with the
  // sign of the count, or maxlevelnum when it is 0.
  static int TemplateIndex(int count, int templates = 30);

  // The player's level count, 1-based; keeps growing past the templates.
  int Levelnum = 1;
  engine::Ref<engine::Node> Level;
  engine::Ref<LevelController> levelController;
  // Set in the scene; not read by the game.
  int TestLevelIndex = 0;

 private:
  // Writes the log line of `format` for `count`, then sends the event.
  void ReportProgression(const char* format, engine::ProgressionStatus status, int count);

  int maxlevelnum = 30;
};

}  // namespace game

// A world with the game's engine systems over the shipped content, for the
// benchmarks that build or load their own scenes: logging off, and a
// preference store and analytics client of its own, current while it lives.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/analytics_client.h"
#include "engine/platform/preference_store.h"
#include "game/core/game_setup.h"

namespace bench {

inline const std::string kContent = std::string(RICOCHET_SOURCE_DIR) + "/content";

struct Game {
  Game() {
    engine::Log::SetStdout(false);
    engine::PreferenceStore::SetCurrent(&prefs);
    engine::AnalyticsClient::SetCurrent(&analytics);
    world = std::make_unique<engine::World>();
    game::AddEngineSystems(*world, content.Library());
  }
  ~Game() {
    world.reset();
    engine::PreferenceStore::SetCurrent(nullptr);
    engine::AnalyticsClient::SetCurrent(nullptr);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  engine::PreferenceStore prefs;
  engine::AnalyticsClient analytics{"/nonexistent-analytics-folder"};
  game::GameContent content{{kContent}};
  std::unique_ptr<engine::World> world;
};

}  // namespace bench

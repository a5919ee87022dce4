/*
 * Builds a whole game for one test and takes it down again. The constructor puts the harness's own
 * backends, preference store and analytics client into the engine's global slots before it creates
 * the world, and the destructor empties them. Tick moves the world on in fixed frames; RunSeconds
 * and Tap are built on it, so game time does not depend on the machine's speed.
 */
#include "tests/game/support/game_harness.h"

#include <fstream>

#include "game/audio/audio_manager.h"
#include "game/audio/vibrator_manager.h"

namespace game::testing {

std::string FixturePath(const std::string& name) {
  return std::string(RICOCHET_SOURCE_DIR) + "/tests/fixtures/" + name;
}

std::string ShippedContentPath() { return std::string(RICOCHET_SOURCE_DIR) + "/content"; }

GameHarness::GameHarness(std::vector<std::string> roots) : content_(std::move(roots)) {
  engine::Log::SetStdout(false);
  engine::AudioBackend::SetCurrent(&audio_);
  engine::HapticsBackend::SetCurrent(&haptics_);
  AudioManager::ResetForNewRun();
  VibratorManager::ResetForNewRun();
  prefs_.Load(Folder() + "/preferences.json");
  engine::PreferenceStore::SetCurrent(&prefs_);
  analytics_ = std::make_unique<engine::AnalyticsClient>(Folder());
  engine::AnalyticsClient::SetCurrent(analytics_.get());

  world_ = std::make_unique<engine::World>();
  world_->SetInputSource(&input_);
  AddEngineSystems(*world_, content_.Library());
}

GameHarness::~GameHarness() {
  // The world goes first, so that whatever its nodes do on destruction still finds the backends
  // and stores in place.
  world_.reset();
  engine::PreferenceStore::SetCurrent(nullptr);
  engine::AnalyticsClient::SetCurrent(nullptr);
  engine::AudioBackend::SetCurrent(nullptr);
  engine::HapticsBackend::SetCurrent(nullptr);
  engine::Log::SetStdout(true);
}

engine::Node* GameHarness::LoadScene(const std::string& path) {
  engine::TemplateRef scene = content_.Library().LoadTemplateOrThrow(path);
  return engine::Instantiate(*world_, *scene);
}

void GameHarness::Tick(int frames) {
  for (int i = 0; i < frames; ++i) world_->Tick(1.0f / 60.0f);
}

void GameHarness::Tap(engine::Vec2 point, double seconds) {
  input_.Press(point);
  RunSeconds(seconds);
  input_.Release();
  Tick();
}

// Rounds to the nearest frame: 0.75 s runs 45 frames, while a time under 1/120 s runs none.
void GameHarness::RunSeconds(double seconds) { Tick(static_cast<int>(seconds * 60.0 + 0.5)); }

std::vector<std::string> GameHarness::AnalyticsLines() const {
  std::vector<std::string> lines;
  std::ifstream file(Folder() + "/" + engine::AnalyticsClient::kQueueFileName);
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

}  // namespace game::testing

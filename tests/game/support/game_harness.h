// A running game for tests: the registries, a content library over fixture
// folders, a world with the engine systems, a preference file and an
// analytics queue in a fresh temporary folder, recording sound and haptics
// backends, and a capture of the log. The game's static switches start
// afresh, as in a new run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/content.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/analytics_client.h"
#include "engine/platform/recording_haptics.h"
#include "game/core/game_setup.h"
#include "tests/support/temp_folder.h"
#include "engine/platform/preference_store.h"

namespace game::testing {

// The path of a fixture folder under tests/fixtures.
std::string FixturePath(const std::string& name);
// The shipped content folder.
std::string ShippedContentPath();

class GameHarness {
 public:
  // `roots`: content folders, earlier ones winning.
  explicit GameHarness(std::vector<std::string> roots);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Instantiates a scene template (default: the main scene).
  engine::Node* LoadScene(const std::string& path = "Scenes/Main");
  // Ticks frames of 1/60 s.
  void Tick(int frames = 1);
  void RunSeconds(double seconds);

  engine::World& World() { return *world_; }
  engine::ContentLibrary& Content() { return content_.Library(); }
  engine::PreferenceStore& Prefs() { return prefs_; }
  engine::ManualInput& Input() { return input_; }
  engine::LogCapture& Log() { return log_; }
  engine::NullAudioBackend& Audio() { return audio_; }
  engine::RecordingHaptics& Haptics() { return haptics_; }
  // Press, hold for `seconds`, release: a tap or a held aim at one point.
  void Tap(engine::Vec2 point, double seconds = 1.0 / 60.0);
  std::string Folder() const { return folder_.Path().string(); }
  // The analytics queue's lines written so far.
  std::vector<std::string> AnalyticsLines() const;

 private:
  testsupport::TempFolder folder_;
  engine::LogCapture log_;
  engine::NullAudioBackend audio_;
  engine::RecordingHaptics haptics_;
  engine::PreferenceStore prefs_;
  std::unique_ptr<engine::AnalyticsClient> analytics_;
  GameContent content_;
  engine::ManualInput input_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace game::testing

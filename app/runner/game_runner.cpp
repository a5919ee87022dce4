#include "app/runner/game_runner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/runner/script.h"
#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/analytics_client.h"
#include "engine/platform/platform_info.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/screen_capture.h"
#include "engine/ui/ui_input_system.h"
#include "game/aiming/sickle_manager.h"
#include "game/core/game_manager.h"
#include "game/core/game_setup.h"
#include "game/core/level_manager.h"
#include "game/core/scene_vocabulary.h"

#ifndef RICOCHET_CONTENT_DIR
#define RICOCHET_CONTENT_DIR "content"
#endif

namespace app {
namespace {

// Headless runs use a fixed frame time, so the same input gives the same run.
constexpr double kFrameSeconds = 1.0 / 60.0;

std::string ShippedContentRoot() {
  if (const char* overridden = std::getenv("RICOCHET_CONTENT")) return overridden;
  return RICOCHET_CONTENT_DIR;
}

// The state of the current level, kept from the game events.
struct LevelOutcome {
  std::string state = "playing";
  void Playing() { state = "playing"; }
  void Passed() { state = "passed"; }
  void Failed() { state = "failed"; }
};

void ApplyCommand(const ScriptCommand& command, engine::ManualInput& input, engine::World& world, bool& quit) {
  switch (command.kind) {
    case ScriptCommand::Kind::Press: input.Press(command.position); break;
    case ScriptCommand::Kind::Move: input.Move(command.position); break;
    case ScriptCommand::Kind::Release: input.Release(); break;
    case ScriptCommand::Kind::Key: input.Key(command.argument); break;
    case ScriptCommand::Kind::Click:
      if (!engine::ClickButtonAt(world, command.argument)) {
        engine::Log::Warning("script: no active button to click at " + command.argument);
      }
      break;
    case ScriptCommand::Kind::Quit: quit = true; break;
  }
}

bool HasQuit(const ParsedScript& script) {
  for (const ScriptCommand& command : script.commands) {
    if (command.kind == ScriptCommand::Kind::Quit) return true;
  }
  return false;
}

class Run {
 public:
  explicit Run(const Options& options) : options_(options) {}
  ~Run() {
    world_.reset();
    engine::PreferenceStore::SetCurrent(nullptr);
    engine::AnalyticsClient::SetCurrent(nullptr);
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  int Execute() {
    if (!options_.headless) {
      std::fprintf(stderr,
                   "ricochet: this build has no window yet; run it with --headless --seconds S "
                   "(see --help)\n");
      return 1;
    }
    if (!options_.seconds && !options_.scriptPath) {
      std::fprintf(stderr, "ricochet: --headless needs --seconds S or a --script that ends with quit\n");
      return 2;
    }
    ParsedScript script;
    if (options_.scriptPath) {
      script = LoadScript(*options_.scriptPath);
      if (!script.error.empty()) {
        std::fprintf(stderr, "ricochet: %s\n", script.error.c_str());
        return 2;
      }
      if (!options_.seconds && !HasQuit(script)) {
        std::fprintf(stderr, "ricochet: %s never quits; give it a quit line or use --seconds S\n",
                     options_.scriptPath->c_str());
        return 2;
      }
    }
    SetUpPlatform();
    if (!SetUpWorld()) return 1;
    RunFrames(script);
    PrintSummary();
    return 0;
  }

 private:
  void SetUpPlatform() {
    const std::string prefsPath = options_.prefsPath.value_or(
        (std::filesystem::path(engine::PlatformInfo::DataFolder()) / "preferences.json").string());
    prefs_.Load(prefsPath);
    engine::PreferenceStore::SetCurrent(&prefs_);
    // Test runs that name their own preference file keep their analytics
    // queue beside it, away from the player's data folder.
    std::string analyticsFolder;
    if (options_.prefsPath) analyticsFolder = std::filesystem::absolute(prefsPath).parent_path().string();
    analytics_ = std::make_unique<engine::AnalyticsClient>(analyticsFolder);
    engine::AnalyticsClient::SetCurrent(analytics_.get());
    if (options_.level) prefs_.SetInt(game::keys::kLevelNumber, *options_.level);
  }

  bool SetUpWorld() {
    game::RegisterAllComponents(registry_);
    std::vector<std::string> roots = options_.contentRoots;
    roots.push_back(ShippedContentRoot());
    content_ = std::make_unique<engine::ContentLibrary>(roots, registry_);
    game::RegisterAssetKinds(*content_);

    world_ = std::make_unique<engine::World>();
    world_->SetScreenSize(options_.screenWidth, options_.screenHeight);
    world_->GetRandom().Seed(options_.seed);
    world_->SetInputSource(&input_);
    game::AddEngineSystems(*world_, *content_);

    engine::TemplateRef scene = content_->LoadTemplate(game::paths::kMainScene);
    if (!scene) {
      std::fprintf(stderr, "ricochet: cannot load the main scene %s\n", game::paths::kMainScene);
      return false;
    }
    engine::Instantiate(*world_, *scene);
    if (game::GameManager* manager = game::GameManager::Instance()) {
      manager->startAction.Add(&outcome_, &LevelOutcome::Playing);
      manager->passAction.Add(&outcome_, &LevelOutcome::Passed);
      manager->failAction.Add(&outcome_, &LevelOutcome::Failed);
    }
    return true;
  }

  void RunFrames(const ParsedScript& script) {
    const long frames = options_.seconds ? std::lround(*options_.seconds / kFrameSeconds) : -1;
    std::size_t next = 0;
    bool quit = false;
    for (long frame = 1; !quit && (frames < 0 || frame <= frames); ++frame) {
      const double frameEnd = static_cast<double>(frame) * kFrameSeconds;
      while (next < script.commands.size() && script.commands[next].seconds <= frameEnd + 1e-9) {
        ApplyCommand(script.commands[next++], input_, *world_, quit);
      }
      if (quit) break;
      world_->Tick(static_cast<float>(kFrameSeconds));
    }
    if (options_.screenshotPath) SaveScreenshot(*options_.screenshotPath);
  }

  void SaveScreenshot(const std::string& path) {
    if (auto* capture = world_->GetSystem<engine::ScreenCapture>()) capture->WriteNow(path);
  }

  void PrintSummary() {
    const game::LevelManager* levels = game::LevelManager::Instance();
    const game::SickleManager* throws = game::SickleManager::Instance();
    const int throwsLeft =
        throws ? static_cast<int>(throws->m_attckType.size()) - throws->ShootIndex() : 0;
    engine::Log::Info(SummaryLine(levels ? levels->Levelnum : 0, outcome_.state, throwsLeft, 0));
  }

  const Options& options_;
  engine::PreferenceStore prefs_;
  std::unique_ptr<engine::AnalyticsClient> analytics_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::ContentLibrary> content_;
  engine::ManualInput input_;
  std::unique_ptr<engine::World> world_;
  LevelOutcome outcome_;
};

}  // namespace

std::string SummaryLine(int level, const std::string& state, int throwsLeft, int enemies) {
  return "summary: level=" + std::to_string(level) + " state=" + state + " throws_left=" + std::to_string(throwsLeft) +
         " enemies=" + std::to_string(enemies);
}

int RunGame(const Options& options) { return Run(options).Execute(); }

}  // namespace app

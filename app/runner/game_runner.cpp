#include "app/runner/game_runner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/runner/autoplay_bot.h"
#include "app/runner/process_clock.h"
#include "app/runner/script.h"
#include "app/runner/stop_signal.h"
#include "engine/assets/content.h"
#include "engine/assets/content_cache.h"
#include "engine/core/log.h"
#include "engine/core/safe_area.h"
#include "engine/core/world.h"
#include "engine/display/frame_loop.h"
#include "engine/display/game_window.h"
#include "engine/platform/analytics_client.h"
#include "engine/platform/platform_info.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/screen_capture.h"
#include "engine/ui/ui_input_system.h"
#include "game/aiming/sickle_manager.h"
#include "game/characters/enemy_manager.h"
#include "game/core/game_manager.h"
#include "game/core/game_setup.h"
#include "game/core/level_manager.h"
#include "game/core/scene_vocabulary.h"

#ifndef RICOCHET_CONTENT_DIR
#define RICOCHET_CONTENT_DIR "content"
#endif

namespace app {
namespace {

// Runs with --seconds, a script or the bot use a fixed frame time, so the same input
// gives the same run; a player's run follows the clock.
constexpr double kFrameSeconds = 1.0 / 60.0;
// A frame longer than this (a stall, a breakpoint) counts as this long.
constexpr double kLongestFrame = 0.1;

std::string ShippedContentRoot() {
  if (const char* overridden = std::getenv("RICOCHET_CONTENT")) return overridden;
  return RICOCHET_CONTENT_DIR;
}

bool HasQuit(const ParsedScript& script) {
  for (const ScriptCommand& command : script.commands) {
    if (command.kind == ScriptCommand::Kind::Quit) return true;
  }
  return false;
}

// The state of the current level, kept from the game events.
struct LevelOutcome {
  std::string state = "playing";
  void Playing() { state = "playing"; }
  void Passed() { state = "passed"; }
  void Failed() { state = "failed"; }
};

// A window's events, then the script's on top of them.
class WindowAndScriptInput : public engine::InputSource {
 public:
  WindowAndScriptInput(engine::InputSource& window, engine::ManualInput& script) : window_(window), script_(script) {}
  void Sample(engine::InputState& state, double time) override {
    window_.Sample(state, time);
    script_.ApplyQueued(state);
  }

 private:
  engine::InputSource& window_;
  engine::ManualInput& script_;
};

// Feeds the script's commands into the input as their times come.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(ParsedScript script) : script_(std::move(script)) {}

  // Applies the commands due by `seconds`; false once a quit came.
  bool ApplyUntil(double seconds, engine::ManualInput& input, engine::World& world) {
    while (next_ < script_.commands.size() && script_.commands[next_].seconds <= seconds + 1e-9) {
      const ScriptCommand& command = script_.commands[next_++];
      switch (command.kind) {
        case ScriptCommand::Kind::Press: input.Press(command.position); break;
        case ScriptCommand::Kind::Move: input.Move(command.position); break;
        case ScriptCommand::Kind::Release: input.Release(); break;
        case ScriptCommand::Kind::Key: input.Key(command.argument); break;
        case ScriptCommand::Kind::Click:
          if (!engine::ClickButtonAt(world, command.argument)) {
            engine::Log::Warning("script line " + std::to_string(command.line) + ": no active button at " +
                                 command.argument);
          }
          break;
        case ScriptCommand::Kind::Quit: return false;
      }
    }
    return true;
  }

 private:
  ParsedScript script_;
  std::size_t next_ = 0;
};

// Held by a shared pointer: in a browser the frames outlive RunGame's call.
class Run : public std::enable_shared_from_this<Run> {
 public:
  Run(const Options& options, const FrameWatcher& watcher) : options_(options), watcher_(watcher) {}
  ~Run() {
    world_.reset();
    prefs_.HoldSaves(false);
    engine::AudioBackend::SetCurrent(nullptr);
    window_.reset();
    engine::PreferenceStore::SetCurrent(nullptr);
    engine::AnalyticsClient::SetCurrent(nullptr);
    if (options_.prefsPath) engine::PlatformInfo::SetDataFolder("");
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  int Execute() {
    if (const std::string conflict = OptionConflict(options_); !conflict.empty()) return Refuse(conflict);
    for (const std::string& root : options_.contentRoots) {
      if (!std::filesystem::is_directory(root)) return Refuse("--content " + root + ": no such folder");
    }
    ParsedScript script;
    if (options_.scriptPath) {
      script = LoadScript(*options_.scriptPath);
      if (!script.error.empty()) return Refuse(script.error);
    }
    if (options_.headless && !options_.seconds && options_.autoplay) {
      return Refuse("--headless --autoplay needs --seconds S");
    }
    if (options_.headless && !options_.seconds && !HasQuit(script)) {
      return Refuse(options_.scriptPath ? *options_.scriptPath + " never quits; give it a quit line or use --seconds S"
                                        : "--headless needs --seconds S or a --script that ends with quit");
    }
    if (!options_.headless && !OpenWindow()) return 1;
    SetUpPlatform();
    if (!SetUpWorld()) return 1;
    if (options_.autoplay) bot_ = std::make_unique<AutoplayBot>(scriptInput_);
    script_ = std::make_unique<ScriptPlayer>(std::move(script));
    StartFrames();
    if (window_) {
      const std::shared_ptr<Run> self = shared_from_this();
      engine::RunFrameLoop([self] { return self->NextFrame(); }, [self] { self->Finish(); });
    } else {
      while (NextFrame()) {
      }
      Finish();
    }
    return 0;
  }

 private:
  static int Refuse(const std::string& why) {
    std::fprintf(stderr, "ricochet: %s\n", why.c_str());
    return 2;
  }

  bool OpenWindow() {
    std::string error;
    window_ = engine::OpenGameWindow({options_.screenWidth, options_.screenHeight}, error);
    if (!window_) {
      std::fprintf(stderr, "ricochet: %s\n", error.c_str());
      return false;
    }
    engine::AudioBackend::SetCurrent(&window_->Audio());
    return true;
  }

  void SetUpPlatform() {
    // A run that names its preference file keeps everything it writes (the
    // analytics queue, screenshots) beside that file: the player's data
    // folder is never looked up, so it is neither made nor touched.
    if (options_.prefsPath) {
      engine::PlatformInfo::SetDataFolder(std::filesystem::absolute(*options_.prefsPath).parent_path().string());
    }
    const std::string prefsPath = options_.prefsPath
                                      ? *options_.prefsPath
                                      : (std::filesystem::path(engine::PlatformInfo::DataFolder()) / "preferences.json").string();
    prefs_.Load(prefsPath);
    engine::PreferenceStore::SetCurrent(&prefs_);
    analytics_ = std::make_unique<engine::AnalyticsClient>();
    engine::AnalyticsClient::SetCurrent(analytics_.get());
    // The bot's progress is written once a level, as each level starts, and
    // at the end of the run, rather than at every change: a level passed
    // changes the level count and the coins a moment apart. Any other run
    // holds only what its set-up and first frame change (the level count
    // given, the switches' first values) and writes it once, after that
    // frame, rather than a whole synced file for each.
    prefs_.HoldSaves(true);
    if (options_.level) prefs_.SetInt(game::keys::kLevelNumber, *options_.level);
  }

  // The user's cache folder; beside the preference file when one is named,
  // like everything else the run writes. None where the platform keeps none.
  std::string ContentCacheFolder() const {
    const std::string userCache = engine::PlatformInfo::CacheFolder();
    if (userCache.empty()) return "";
    if (options_.prefsPath) {
      return (std::filesystem::absolute(*options_.prefsPath).parent_path() / "content-cache").string();
    }
    return userCache + "/content";
  }

  bool SetUpWorld() {
    std::vector<std::string> roots = options_.contentRoots;
    roots.push_back(ShippedContentRoot());
    if (!std::filesystem::is_directory(roots.back())) {
      std::fprintf(stderr, "ricochet: the game's content folder %s is missing\n", roots.back().c_str());
      return false;
    }
    // Headless, sound goes to the null backend, which needs a clip's length alone.
    content_ = std::make_unique<game::GameContent>(
        std::move(roots), options_.headless ? engine::WavSamples::LengthOnly : engine::WavSamples::Read);
    if (const std::string cache = ContentCacheFolder(); !cache.empty()) {
      content_->Library().SetCache(std::make_shared<engine::ContentCache>(cache));
    }

    world_ = std::make_unique<engine::World>();
    const engine::ScreenArea safe = engine::PortraitSafeArea(options_.screenWidth, options_.screenHeight);
    world_->SetScreenSize(safe.width, safe.height);
    world_->GetRandom().Seed(options_.seed);
    world_->GetEffectsRandom().Seed(options_.seed);
    game::AddEngineSystems(*world_, content_->Library());
    if (window_) {
      if (std::string error; !window_->Show(*world_, error)) {
        std::fprintf(stderr, "ricochet: %s\n", error.c_str());
        return false;
      }
      windowInput_ = std::make_unique<WindowAndScriptInput>(window_->Input(), scriptInput_);
      world_->SetInputSource(windowInput_.get());
    } else {
      world_->SetInputSource(&scriptInput_);
    }

    engine::TemplateRef scene = content_->Library().LoadTemplate(game::paths::kMainScene);
    if (!scene) {
      std::fprintf(stderr, "ricochet: cannot load the main scene %s\n", game::paths::kMainScene);
      return false;
    }
    engine::Instantiate(*world_, *scene);
    game::GameManager* manager = game::GameManager::Instance();
    if (!manager || !game::LevelManager::Instance()) {
      std::fprintf(stderr,
                   "ricochet: the main scene %s.json holds no game: it needs a GameManager and a LevelManager\n",
                   game::paths::kMainScene);
      return false;
    }
    manager->startAction.Add(&outcome_, &LevelOutcome::Playing);
    manager->passAction.Add(&outcome_, &LevelOutcome::Passed);
    manager->failAction.Add(&outcome_, &LevelOutcome::Failed);
    manager->startAction.Add(&prefs_, &engine::PreferenceStore::SaveHeld);
    return true;
  }

  void StartFrames() {
    fixedFrames_ = options_.headless || options_.seconds || options_.scriptPath || options_.autoplay;
    lastFrames_ = options_.seconds ? std::lround(*options_.seconds / kFrameSeconds) : -1;
    lastClock_ = std::chrono::steady_clock::now();
    CatchStopSignals();
  }

  // Runs one frame; false once the run is over.
  bool NextFrame() {
    if ((lastFrames_ >= 0 && frame_ >= lastFrames_) || StopRequested()) return false;
    ++frame_;
    double seconds = kFrameSeconds;
    if (!fixedFrames_) {
      const auto now = std::chrono::steady_clock::now();
      seconds = std::min(std::chrono::duration<double>(now - lastClock_).count(), kLongestFrame);
      lastClock_ = now;
    }
    elapsed_ += seconds;
    if (!script_->ApplyUntil(elapsed_, scriptInput_, *world_)) return false;
    if (bot_) bot_->BeforeFrame(*world_, seconds);
    world_->Tick(static_cast<float>(seconds));
    if (frame_ == 1 && !options_.autoplay) prefs_.HoldSaves(false);
    if (watcher_) watcher_(*world_);
    if (!window_) return true;
    window_->SwapBuffers();
    if (frame_ == 1) ReportFirstFrame();
    return !window_->CloseRequested();
  }

  // How long a player waited for the window's first picture: once it is
  // drawn, not only handed to the driver.
  void ReportFirstFrame() const {
    window_->FinishFrames();
    if (const std::optional<double> seconds = SecondsSinceProcessStart()) {
      engine::Log::Info("first frame shown " + std::to_string(std::lround(*seconds * 1000.0)) + " ms after start");
    }
  }

  void Finish() {
    if (options_.screenshotPath) SaveScreenshot(*options_.screenshotPath);
    PrintSummary();
  }

  void SaveScreenshot(const std::string& path) {
    if (auto* capture = world_->GetSystem<engine::ScreenCapture>()) capture->WriteNow(path);
  }

  void PrintSummary() {
    const game::LevelManager* levels = game::LevelManager::Instance();
    const game::SickleManager* throws = game::SickleManager::Instance();
    const game::EnemyManager* enemies = game::EnemyManager::Instance();
    const int throwsLeft = throws ? static_cast<int>(throws->m_attckType.size()) - throws->ShootIndex() : 0;
    engine::Log::Info(SummaryLine(levels ? levels->Levelnum : 0, outcome_.state, throwsLeft,
                                  enemies ? enemies->LivingCount() : 0));
  }

  const Options options_;
  const FrameWatcher watcher_;
  std::unique_ptr<engine::GameWindow> window_;
  engine::PreferenceStore prefs_;
  std::unique_ptr<engine::AnalyticsClient> analytics_;
  std::unique_ptr<game::GameContent> content_;
  engine::ManualInput scriptInput_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<WindowAndScriptInput> windowInput_;
  std::unique_ptr<AutoplayBot> bot_;
  LevelOutcome outcome_;
  std::unique_ptr<ScriptPlayer> script_;
  bool fixedFrames_ = false;  // every frame kFrameSeconds long, whatever the clock says
  long lastFrames_ = -1;      // the frame count to stop after; -1 runs on
  long frame_ = 0;
  double elapsed_ = 0.0;      // seconds of frames run
  std::chrono::steady_clock::time_point lastClock_;
};

}  // namespace

std::string SummaryLine(int level, const std::string& state, int throwsLeft, int enemies) {
  return "summary: level=" + std::to_string(level) + " state=" + state + " throws_left=" + std::to_string(throwsLeft) +
         " enemies=" + std::to_string(enemies);
}

int RunGame(const Options& options, const FrameWatcher& watcher) {
  return std::make_shared<Run>(options, watcher)->Execute();
}

}  // namespace app

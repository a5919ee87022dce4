// One level of the game, headless, at its start and played frame by frame
// through pointer input, as `--script` plays a run: each frame lasts 1/60 s,
// the input queued before a frame is what that frame samples. The solver
// plays candidate throws on a session; a session is copied by forking the
// process that holds it (see job_pool.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/math/math.h"

namespace engine {
class AnalyticsClient;
class PreferenceStore;
class World;
}  // namespace engine

namespace game {
class GameContent;
class SickleManager;
}  // namespace game

namespace app::solver {

// The frame time of every scripted run, seconds.
inline constexpr double kFrameSeconds = 1.0 / 60.0;

struct SessionSetup {
  int level = 1;
  unsigned seed = 1;
  // Where the analytics queue of the session's runs goes, away from the
  // player's data folder.
  std::string scratchFolder;
};

class LevelSession {
 public:
  // Loads the main scene, which starts `setup.level`; Loaded() tells
  // whether that worked.
  LevelSession(game::GameContent& content, const SessionSetup& setup);
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  bool Loaded() const { return loaded_; }

  // Queued for the next frame.
  void Press(engine::Vec2 position) { input_.Press(position); }
  void Move(engine::Vec2 position) { input_.Move(position); }
  void Release() { input_.Release(); }

  // Runs one frame, then the after-frame hook.
  void Frame();
  void SetAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }
  // Frames run so far; frame k samples the input a script gives times in
  // ((k-1)/60, k/60].
  long FrameCount() const { return frames_; }

  bool Passed() const { return state_ == State::Passed; }
  bool Failed() const { return state_ == State::Failed; }
  bool Ended() const { return state_ != State::Playing; }

  // The throw manager; null before the scene has one.
  const game::SickleManager* Throws() const;
  // A press now would begin an aim.
  bool ReadyToAim() const;
  // Ready to aim with no projectile of an earlier throw still in flight.
  bool ReadyForNextThrow() const;
  int ThrowsLeft() const;

  engine::World& GetWorld() { return *world_; }
  const engine::World& GetWorld() const { return *world_; }

 private:
  enum class State { Playing, Passed, Failed };
  void Playing() { state_ = State::Playing; }
  void PassedEvent() { state_ = State::Passed; }
  void FailedEvent() { state_ = State::Failed; }

  std::unique_ptr<engine::PreferenceStore> prefs_;
  std::unique_ptr<engine::AnalyticsClient> analytics_;
  engine::ManualInput input_;
  std::unique_ptr<engine::World> world_;
  std::function<void()> afterFrame_;
  State state_ = State::Playing;
  long frames_ = 0;
  bool loaded_ = false;
};

}  // namespace app::solver

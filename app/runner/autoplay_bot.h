// The bot of --autoplay. It plays in place of a person through the same
// input: pointer presses, drags and releases in screen pixels, and clicks
// on the panels' buttons. It reads the game only to plan its throws:
// - a sickle or rocket throw: it traces a fan of headings through the
//   game's ray queries (bounces off the reflecting walls, gates, enemies,
//   barrels, buttons, ropes, the hostage; see throw_trace.h), and turns
//   the player to the middle of the run of headings worth the most;
// - a flask throw: it weighs landing spots on and between the enemies and
//   drags until the end of the preview arc lies on the best one.
// Where something moves (a walker, a moving box) the plan leads it, and the
// bot waits a little for a line that clears the level. After a pass it
// presses the win panel's button; after a fail the fail panel's, and it
// steps past the lines that failed, so a level is never lost the same way
// twice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/runner/aim_choice.h"
#include "app/runner/throw_scene.h"
#include "app/runner/throw_trace.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {
class Node;
class PhysicsWorld;
class World;
}  // namespace engine

namespace game {
class SickleManager;
}

namespace app {

class AutoplayBot {
 public:
  // The bot's input goes into `input`, which feeds the world's frames.
  explicit AutoplayBot(engine::ManualInput& input);

  // Reads the game as the last frame left it and queues the input of the
  // frame about to run, `frameSeconds` long.
  void BeforeFrame(engine::World& world, double frameSeconds);

 private:
  enum class Phase { Waiting, Settling, Lobbing };

  // A throw made in the current try, to judge it once it has landed.
  struct MadeThrow {
    int number = 0;
    bool lob = false;
    float heading = 0.0f;
    engine::Vec2 landing{0.0f};
    int expectedKills = 0;
    int livingBefore = 0;
    std::uint64_t signature = 0;  // the scene's when it was planned
    int killed = -1;  // -1 until judged
  };
  // A line that failed: not to be thrown again at this throw of this
  // level, nor, if it changed nothing, while the scene is as it was then.
  struct FailedLine {
    int level = 0;
    int number = 0;
    bool lob = false;
    float heading = 0.0f;
    engine::Vec2 landing{0.0f};
    bool changedNothing = false;
    std::uint64_t signature = 0;
  };

  void WatchMotion(double frameSeconds);
  void Wait(engine::World& world, const game::SickleManager& throws, double frameSeconds);
  // Plans the throw; false when it waits for a mover to line up.
  bool Plan(engine::World& world, const game::SickleManager& throws);
  bool PlanLine(const TraceWalls& walls, const ThrowScene& scene, const game::SickleManager& throws);
  bool PlanLob(const TraceWalls& walls, const ThrowScene& scene, const game::SickleManager& throws);
  float Guess(const ThrowScene& scene, const game::SickleManager& throws) const;
  // Whether a plan with this outcome is good enough to throw now: where
  // something moves, a line that clears the level and grazes no wall is
  // waited for a while.
  bool WorthThrowingNow(const ThrowScene& scene, const ThrowOutcome& outcome);
  void Press(engine::World& world, const game::SickleManager& throws);
  void Settle(const game::SickleManager& throws);
  void Lob(const game::SickleManager& throws);
  void LetGo(const game::SickleManager& throws);
  void Abandon();
  void AnswerPanels(engine::World& world, double frameSeconds);
  void RestartWhenStuck(engine::World& world, const game::SickleManager& throws, double frameSeconds);
  void NoteSpawn(const game::SickleManager& throws);
  // The scene's signature now; 0 without a level.
  std::uint64_t SignatureNow(const game::SickleManager& throws) const;
  // Judges the throws made since the last judgement against the scene as
  // it is now (`signature`).
  void JudgeThrows(std::uint64_t signature);
  void Forget(const MadeThrow& made, bool changedNothing);
  // The try ended in a fail: its lines that did nothing are not thrown again.
  void FailTry(int level, std::uint64_t signature);
  bool Failed(const FailedLine& line, bool lob, int number, std::uint64_t signature) const;
  std::vector<float> FailedHeadings(int number, std::uint64_t signature) const;
  std::vector<engine::Vec2> FailedLandings(int number, std::uint64_t signature) const;

  // The origin of a throw along `heading`: the aim point turned with the player.
  engine::Vec3 OriginFor(const game::SickleManager& throws, float heading) const;
  engine::Vec2 PointerFor(float heading) const;

  engine::ManualInput& input_;
  Phase phase_ = Phase::Waiting;
  double clock_ = 0.0;         // game seconds the bot has seen
  double readySeconds_ = 0.0;  // how long the throw manager has been ready
  double panelSeconds_ = 0.0;  // how long a panel's button has been showing
  double stuckSeconds_ = 0.0;  // how long the level has gone on without a throw left
  double planAt_ = 0.0;        // when the throw in the making was planned
  double waitedSeconds_ = 0.0; // how long this throw has waited for a mover
  float bestWorthSeen_ = 0.0f; // the best plan seen while waiting
  // Seconds from a plan to the projectile leaving the hand, as last seen.
  float leadSeconds_ = 0.5f;
  bool awaitingSpawn_ = false;
  int projectilesSeen_ = 0;

  // The walls of the last plan and the rays cast at them, for the next.
  TraceWalls walls_;
  engine::Ref<engine::Node> level_;
  std::vector<engine::Ref<engine::Node>> movingParts_;
  MotionWatch motion_;

  int throwNumber_ = 0;           // 1-based, within the level
  engine::Vec2 aimOrigin_{0.0f};  // the game's aim origin: the press, 100 pixels back along the facing
  float chosenHeading_ = 0.0f;
  engine::Vec2 landing_{0.0f};    // the flask's chosen landing spot (x, z)
  engine::Vec2 drag_{0.0f};       // the flask's aim vector, pixels from the aim origin
  float lastHeading_ = 0.0f;
  int frames_ = 0;
  int settledFrames_ = 0;
  std::string how_;               // what the throw is meant to do, for the log
  MadeThrow making_;

  std::vector<MadeThrow> made_;   // this try's throws
  std::vector<FailedLine> failed_;
  int failedLevel_ = 0;
  int failures_ = 0;
};

}  // namespace app

// The bot of --autoplay. It plays in place of a person through the same
// input: pointer presses, drags and releases in screen pixels, and clicks
// on the panels' buttons. It reads the game only to choose its aim:
// - a sickle or rocket throw: it sweeps the aim once round, notes the
//   headings whose preview line ends on a living enemy (the highlight), and
//   throws along the middle of the widest run of them, checking the
//   highlight once the player has turned there; with none it sweeps finely
//   round the heading whose line passed nearest an enemy, and failing that
//   throws along that near miss (or straight at the nearest enemy);
// - a flask throw: it drags until the end of the preview arc lies on an
//   enemy, then lets go.
// After a pass it presses the win panel's button; after a fail the fail
// panel's, and it then tries its next-best aims, so that a level it lost is
// not lost the same way again.
#pragma once

#include <string>
#include <vector>

#include "app/runner/aim_choice.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {
class Node;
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
  enum class Phase { Waiting, Sweeping, Settling, Lobbing };

  void Wait(engine::World& world, const game::SickleManager& throws, double frameSeconds);
  void BeginThrow(engine::World& world, const game::SickleManager& throws);
  void StartSweep(float from, float degrees, float degreesPerFrame);
  void Sweep(const game::SickleManager& throws);
  AimSample Sample(const game::SickleManager& throws) const;
  void ChooseAim(const game::SickleManager& throws);
  std::vector<AimCandidate> Guesses(const game::SickleManager& throws, const std::vector<float>& nearMisses) const;
  void Settle(const game::SickleManager& throws);
  void Lob(const game::SickleManager& throws);
  void LetGo(const game::SickleManager& throws, const std::string& how);
  void Abandon();
  void AnswerPanels(engine::World& world, double frameSeconds);
  void RestartWhenStuck(engine::World& world, const game::SickleManager& throws, double frameSeconds);
  // The failed tries at the current level: which of the ranked aims to take.
  int Attempt() const;
  void CountFailure(int level);

  engine::Vec2 PointerFor(float heading) const;
  int HighlightedEnemy(const game::SickleManager& throws) const;

  engine::ManualInput& input_;
  Phase phase_ = Phase::Waiting;
  double readySeconds_ = 0.0;  // how long the throw manager has been ready
  double panelSeconds_ = 0.0;  // how long a panel's button has been showing
  double stuckSeconds_ = 0.0;  // how long the level has gone on without a throw left
  int failedLevel_ = 0;        // the level count of the failures counted below
  int failures_ = 0;

  // The throw being aimed.
  int throwNumber_ = 0;           // 1-based, within the level
  engine::Vec2 aimOrigin_{0.0f};  // the game's aim origin: the press, 100 pixels back along the facing
  std::vector<engine::Ref<engine::Node>> enemies_;  // the living enemies' roots when the throw began
  std::vector<AimSample> samples_;
  float sweepTarget_ = 0.0f;     // the heading the pointer asks for, degrees
  float sweepStep_ = 0.0f;       // degrees per frame
  float sweepLeft_ = 0.0f;       // degrees the target still has to turn
  int longestSweepFrames_ = 0;   // the sweep ends by then, caught up or not
  bool refined_ = false;         // the fine sweep of this throw has been made
  float drawnHeading_ = 0.0f;    // the heading the next preview is drawn with
  float lastHeading_ = 0.0f;
  std::vector<AimCandidate> candidates_;
  std::size_t candidate_ = 0;
  int triedCandidates_ = 0;
  int frames_ = 0;               // frames spent in the current phase
  int settledFrames_ = 0;
  engine::Vec2 drag_{0.0f};      // the flask's aim vector, pixels from the aim origin
  engine::Ref<engine::Node> lobTarget_;
};

}  // namespace app

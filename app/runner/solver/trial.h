// A trial: throws played on a session from where it stands, through to
// the level's end or to the moment the next throw could be made, with the
// mechanics that acted watched on the way.
#pragma once

#include <cstdint>
#include <vector>

#include "app/runner/solver/mechanics.h"
#include "app/runner/solver/throw_input.h"

namespace app::solver {

class LevelSession;

enum class Outcome : int {
  Invalid,    // an input could not be made (off the screen, a press that began no aim)
  Won,
  Failed,
  Continues,  // throws are left and the next one can be made
  Stuck,      // neither in the time allowed
};

// What a trial came to; plain data, sent between processes as bytes.
struct TrialResult {
  Outcome outcome = Outcome::Invalid;
  long frames = 0;             // the session's frame count at the end
  MechanicSet acted = 0;       // since the level's start
  std::uint32_t dead = 0;      // the enemies dead by then (MechanicWatch::DeadEnemies)
  int kills = 0;
  int damage = 0;              // hit points the enemies have lost
  bool pending = false;        // an enemy is dying that has not yet been counted out
};

// A session and its watch, looked at after every frame.
class WatchedSession {
 public:
  // Hooks the watch to every frame of `session`.
  explicit WatchedSession(LevelSession& session);

  LevelSession& Session() { return session_; }
  MechanicWatch& Watch() { return watch_; }
  // Runs frames until the first throw can be made, then `settleFrames`
  // more; false when that does not come within a few seconds.
  bool ReachFirstThrow(int settleFrames);

  // Plays `throws` one after another, each once the one before has ended;
  // `lines` collects their script lines when given.
  TrialResult Play(const std::vector<ThrowInput>& throws, std::vector<ScriptLine>* lines = nullptr);
  // Lets the level run on without input for a while: whether what is
  // already on its way wins it.
  TrialResult Idle();
  // The state as it stands, as a trial that continues.
  TrialResult Now() const { return Result(Outcome::Continues); }

 private:
  // Runs until the level ends or, with throws left, the next throw can be
  // made.
  Outcome RunThrowOut();
  TrialResult Result(Outcome outcome) const;

  LevelSession& session_;
  MechanicWatch watch_;
};

}  // namespace app::solver

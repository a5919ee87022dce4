#include "app/runner/solver/trial.h"

#include "app/runner/solver/level_session.h"

namespace app::solver {
namespace {

// Frames allowed for the first throw to become possible at the start.
constexpr long kLongestStartFrames = 300;
// Frames allowed for one throw to play out: its flight, its ricochets and
// what it sets off.
constexpr long kLongestThrowFrames = 1800;
// Frames a level is left to run on by itself to see whether it is won.
constexpr long kIdleFrames = 480;

}  // namespace

WatchedSession::WatchedSession(LevelSession& session) : session_(session) {
  session_.SetAfterFrame([this] { watch_.AfterFrame(session_.GetWorld()); });
}

bool WatchedSession::ReachFirstThrow(int settleFrames) {
  for (long i = 0; i < kLongestStartFrames && !session_.ReadyForNextThrow(); ++i) session_.Frame();
  if (!session_.ReadyForNextThrow()) return false;
  for (int i = 0; i < settleFrames; ++i) session_.Frame();
  return session_.ReadyForNextThrow();
}

Outcome WatchedSession::RunThrowOut() {
  for (long i = 0; i < kLongestThrowFrames; ++i) {
    if (session_.Passed()) return Outcome::Won;
    if (session_.Ended()) return Outcome::Failed;
    if (session_.ThrowsLeft() > 0 && session_.ReadyForNextThrow()) return Outcome::Continues;
    session_.Frame();
  }
  return Outcome::Stuck;
}

TrialResult WatchedSession::Play(const std::vector<ThrowInput>& throws, std::vector<ScriptLine>* lines) {
  Outcome outcome = Outcome::Continues;
  for (const ThrowInput& input : throws) {
    if (outcome != Outcome::Continues) break;
    if (!PlayThrow(session_, input, lines)) return Result(Outcome::Invalid);
    outcome = RunThrowOut();
  }
  return Result(outcome);
}

TrialResult WatchedSession::Idle() {
  for (long i = 0; i < kIdleFrames && !session_.Ended(); ++i) session_.Frame();
  return Result(session_.Passed() ? Outcome::Won : session_.Ended() ? Outcome::Failed : Outcome::Continues);
}

TrialResult WatchedSession::Result(Outcome outcome) const {
  TrialResult result;
  result.outcome = outcome;
  result.frames = session_.FrameCount();
  result.acted = watch_.Acted();
  result.dead = watch_.DeadEnemies();
  result.kills = watch_.Kills();
  result.damage = watch_.Damage();
  result.pending = watch_.Pending();
  return result;
}

}  // namespace app::solver

/*
 * Searches a level for throws that win it, adding one throw per round. SearchLevel brings one
 * session to the first throw, and from then on every play happens in a forked copy: RunTasks forks
 * a copy for each kept state, and RunTask replays that state's throws and forks again for each
 * candidate. Results come back as raw bytes. Wins and IdleWins turn them into solutions; when
 * there are none, NextBeam picks the few states that changed most for the next round.
 * CandidatesFor, RunsOf and SearchLevel all rely on one order of candidates.
 */
#include "app/runner/solver/level_search.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <type_traits>

#include "app/runner/solver/job_pool.h"
#include "app/runner/solver/level_session.h"
#include "app/runner/solver/trial.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "game/aiming/sickle_manager.h"
#include "game/characters/enemy_controller.h"
#include "game/characters/enemy_manager.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"
#include "game/core/scene_vocabulary.h"

namespace app::solver {
namespace {

// The first throw waits this long after it could be made, as a person
// would take a moment (and as the hand-written walkthroughs did).
constexpr int kSettleFrames = 18;
// Sickle and rocket headings are tried this many degrees apart, the whole
// way round: a one-degree window holds two of them.
constexpr float kHeadingStep = 0.5f;
// Where something moves, each throw is also tried after these waits.
constexpr int kMoverWaits[] = {0, 40, 80};
// A flask is tried on landing points this far apart, as far as this from
// each living enemy (world units).
constexpr float kLandingSpacing = 0.5f;
constexpr float kLandingReach = 3.0f;
// States kept after each throw that did not win.
constexpr int kBeamWidth = 4;
// Scripts written for the first solutions, to be checked in turn.
constexpr std::size_t kScriptsKept = 3;
// Solutions whose rest is tried after every first throw, to count the
// first throws that lead to a win.
constexpr std::size_t kContinuationsTried = 2;

// Mechanics that change the level's state (not only touch it).
const MechanicSet kStateChanges =
    ~(Bit(Mechanic::Bounce) | Bit(Mechanic::Rocket) | Bit(Mechanic::Flask) | Bit(Mechanic::Hostage) |
      Bit(Mechanic::MovingBox));

// --- Bytes between processes ---------------------------------------------

template <typename T>
void Put(std::string& out, const T& value) {
  // Only such types survive a copy of their raw bytes; writer and reader are forks of one process,
  // so layout and padding agree.
  static_assert(std::is_trivially_copyable_v<T>);
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Moves at forward only on success. A job that died sends an empty string, so the first Take on it
// already returns false.
template <typename T>
bool Take(const std::string& in, std::size_t& at, T& value) {
  if (at + sizeof value > in.size()) return false;
  std::memcpy(&value, in.data() + at, sizeof value);
  at += sizeof value;
  return true;
}

// --- Tasks ---------------------------------------------------------------

// Work for one copy of the level: reach the state after `prefix`, then play
// each candidate from it.
struct Task {
  std::vector<ThrowInput> prefix;
  bool generate = false;  // the candidates of the next throw, worked out from the state
  bool idle = false;      // also: does the state win by itself?
  std::vector<std::vector<ThrowInput>> sequences;  // further candidates, each a run of throws
  // After a sequence that leaves throws, the level runs on by itself.
  bool idleAfterSequences = false;
};

struct Tried {
  ThrowInput input;
  TrialResult result;
};

// generated keeps the order of CandidatesFor and sequences the order of the task's own list, as
// later code finds entries by position. A default value, with reached false, also stands for a job
// that died.
struct TaskResult {
  bool reached = false;
  TrialResult start;
  std::vector<Tried> generated;
  std::vector<TrialResult> sequences;
  TrialResult idle;
};

// Each list is written as its length followed by its entries. Decode reads the same fields in the
// same order, so a change here needs the same change there.
std::string Encode(const TaskResult& result) {
  std::string out;
  Put(out, result.reached);
  Put(out, result.start);
  Put(out, result.idle);
  Put(out, result.generated.size());
  for (const Tried& tried : result.generated) Put(out, tried);
  Put(out, result.sequences.size());
  for (const TrialResult& trial : result.sequences) Put(out, trial);
  return out;
}

TaskResult Decode(const std::string& in) {
  TaskResult result;
  std::size_t at = 0;
  std::size_t count = 0;
  if (!Take(in, at, result.reached) || !Take(in, at, result.start) || !Take(in, at, result.idle) ||
      !Take(in, at, count)) {
    return {};
  }
  result.generated.resize(count);
  for (Tried& tried : result.generated) {
    if (!Take(in, at, tried)) return {};
  }
  if (!Take(in, at, count)) return {};
  result.sequences.resize(count);
  for (TrialResult& trial : result.sequences) {
    if (!Take(in, at, trial)) return {};
  }
  return result;
}

std::string EncodeTrial(const TrialResult& trial) {
  std::string out;
  Put(out, trial);
  return out;
}

TrialResult DecodeTrial(const std::string& in) {
  TrialResult trial;
  std::size_t at = 0;
  if (!Take(in, at, trial)) return {};
  return trial;
}

// --- Candidates ------------------------------------------------------------

engine::Vec3 BodyPosition(const engine::Node& root) {
  const engine::Node* rig = root.Child(game::structure::kEnemyRigChild);
  const engine::Node* body = rig ? rig->Child(game::structure::kRigBodyRootChild) : nullptr;
  return body ? body->Position() : root.Position();
}

std::vector<engine::Vec2> LivingEnemySpots() {
  std::vector<engine::Vec2> spots;
  const game::EnemyManager* registry = game::EnemyManager::Instance();
  if (!registry) return spots;
  for (const auto& enemy : registry->enemyControllers) {
    if (!enemy || enemy->isDead || !enemy->GetNode().Parent()) continue;
    const engine::Vec3 body = BodyPosition(*enemy->GetNode().Parent());
    // Spots are on the ground plane: the y of the Vec2 holds world z.
    spots.emplace_back(body.x, body.z);
  }
  return spots;
}

// Landing points on a grid round each living enemy, each point once.
std::vector<engine::Vec2> LandingPoints() {
  // Keyed by whole grid steps, not by coordinates, so enemies standing close together share points
  // exactly, and the map's key order makes the list the same on each run.
  std::map<std::pair<long, long>, engine::Vec2> points;
  const int steps = static_cast<int>(std::floor(kLandingReach / kLandingSpacing));
  for (const engine::Vec2& spot : LivingEnemySpots()) {
    // Snaps to the nearest grid line: x 1.3 is 2.6 steps, rounded to 3, so the square is centred
    // on 1.5.
    const long cx = std::lround(spot.x / kLandingSpacing);
    const long cz = std::lround(spot.y / kLandingSpacing);
    for (int dx = -steps; dx <= steps; ++dx) {
      for (int dz = -steps; dz <= steps; ++dz) {
        const engine::Vec2 point{static_cast<float>(cx + dx) * kLandingSpacing,
                                 static_cast<float>(cz + dz) * kLandingSpacing};
        // Measured from the enemy itself, not the snapped centre: with the enemy at (1.3, 0), the
        // point (4.5, 0) is 3.2 away and dropped, while (-1.5, 0) is 2.8 away and kept.
        if (glm::length(point - spot) <= kLandingReach) points.emplace(std::make_pair(cx + dx, cz + dz), point);
      }
    }
  }
  std::vector<engine::Vec2> ordered;
  for (const auto& [key, point] : points) ordered.push_back(point);
  return ordered;
}

// Within each wait the tap comes first, then the headings in rising order. RunsOf joins neighbours
// in this order, and SearchLevel reads the very first entry as the tap without a wait, so the
// order has to stay.
std::vector<ThrowInput> CandidatesFor(const LevelSession& session, bool somethingMoves) {
  std::vector<ThrowInput> candidates;
  const game::SickleManager* throws = session.Throws();
  if (!throws || session.ThrowsLeft() <= 0) return candidates;
  const game::AttackType kind = throws->m_attckType[static_cast<std::size_t>(throws->ShootIndex())];
  const std::vector<engine::Vec2> landings =
      kind == game::AttackType::Poison ? LandingPoints() : std::vector<engine::Vec2>{};
  const std::vector<int> waits = somethingMoves ? std::vector<int>(std::begin(kMoverWaits), std::end(kMoverWaits))
                                                : std::vector<int>{0};
  for (int wait : waits) {
    candidates.push_back({wait, ThrowInput::Aim::Tap});
    if (kind == game::AttackType::Poison) {
      for (const engine::Vec2& landing : landings) candidates.push_back({wait, ThrowInput::Aim::Landing, 0.0f, landing});
      continue;
    }
    // 360 / 0.5 gives 720 headings, from 0 to 359.5, so with the tap a wait has 721 candidates and
    // three waits have 2163.
    const int headings = static_cast<int>(std::lround(360.0f / kHeadingStep));
    for (int i = 0; i < headings; ++i) {
      candidates.push_back({wait, ThrowInput::Aim::Heading, static_cast<float>(i) * kHeadingStep});
    }
  }
  return candidates;
}

// Has to run inside a forked job, because it plays the prefix on the session it is given. The
// candidates are forked after that, so each starts from the same state and the prefix is played
// only once.
TaskResult RunTask(WatchedSession& watched, const Task& task, bool somethingMoves) {
  TaskResult out;
  out.start = task.prefix.empty() ? watched.Now() : watched.Play(task.prefix);
  out.reached = out.start.outcome == Outcome::Continues;
  if (!out.reached) return out;

  std::vector<ThrowInput> generated;
  if (task.generate) generated = CandidatesFor(watched.Session(), somethingMoves);
  const int singles = static_cast<int>(generated.size());
  const int sequences = static_cast<int>(task.sequences.size());
  // Results share one index range: generated candidates, then sequences, then the idle trial. With
  // 721 candidates and one sequence, index 721 is the sequence; with 721 candidates and only an
  // idle trial, index 721 is the idle one.
  const int count = singles + sequences + (task.idle ? 1 : 0);
  const std::vector<std::string> results = ForkEach(count, [&](int i) {
    if (i < singles) return EncodeTrial(watched.Play({generated[static_cast<std::size_t>(i)]}));
    if (i < singles + sequences) {
      TrialResult trial = watched.Play(task.sequences[static_cast<std::size_t>(i - singles)]);
      // Still inside the same copy, so the wait goes on from where the sequence ended, and its
      // result replaces the sequence's.
      if (task.idleAfterSequences && trial.outcome == Outcome::Continues) trial = watched.Idle();
      return EncodeTrial(trial);
    }
    return EncodeTrial(watched.Idle());
  });
  for (int i = 0; i < singles; ++i) {
    out.generated.push_back({generated[static_cast<std::size_t>(i)], DecodeTrial(results[static_cast<std::size_t>(i)])});
  }
  for (int i = 0; i < sequences; ++i) out.sequences.push_back(DecodeTrial(results[static_cast<std::size_t>(singles + i)]));
  if (task.idle) out.idle = DecodeTrial(results.back());
  return out;
}

// Each task is a job that forks jobs of its own, so ForkEach lends the task's token out while its
// candidates play. results[t] belongs to tasks[t], and a task that died is there as not reached.
std::vector<TaskResult> RunTasks(WatchedSession& watched, const std::vector<Task>& tasks, bool somethingMoves) {
  const std::vector<std::string> encoded = ForkEach(static_cast<int>(tasks.size()), [&](int i) {
    return Encode(RunTask(watched, tasks[static_cast<std::size_t>(i)], somethingMoves));
  });
  std::vector<TaskResult> results;
  for (const std::string& bytes : encoded) results.push_back(Decode(bytes));
  return results;
}

// --- Choosing ----------------------------------------------------------------

// Neighbouring candidates (in the order tried, so by heading within one
// wait) that share a quality.
struct Run {
  std::size_t task = 0;
  std::size_t first = 0;
  std::size_t last = 0;
  std::size_t Width() const { return last - first + 1; }
  // Rounds down: 10 to 13 is 4 wide with its middle at 11.
  std::size_t Middle() const { return first + (last - first) / 2; }
};

// Splits the candidates into runs of equal keys; a candidate without a key ends the run and
// belongs to none. Keys A, A, none, A, B give runs 0 to 1, 3 to 3 and 4 to 4. Runs also end where
// the wait changes, and they do not join the last heading to the first.
template <typename Key>
std::vector<std::pair<Key, Run>> RunsOf(const std::vector<Tried>& tried, std::size_t task,
                                        const std::function<std::optional<Key>(const Tried&)>& keyOf) {
  std::vector<std::pair<Key, Run>> runs;
  for (std::size_t i = 0; i < tried.size(); ++i) {
    const std::optional<Key> key = keyOf(tried[i]);
    if (!key) continue;
    // The candidate before had a key exactly when the last run ends there.
    const bool continues = !runs.empty() && runs.back().second.last + 1 == i && runs.back().first == *key &&
                           tried[i].input.waitFrames == tried[i - 1].input.waitFrames;
    if (continues) {
      runs.back().second.last = i;
    } else {
      runs.push_back({*key, {task, i, i}});
    }
  }
  return runs;
}

// Dead enemies, hit points lost, state changes.
using Signature = std::tuple<std::uint32_t, int, MechanicSet>;

// Masks out mechanics that were only touched, so a throw that merely bounced counts as no change.
Signature SignatureOf(const TrialResult& result) { return {result.dead, result.damage, result.acted & kStateChanges}; }

// The states worth a further throw: those that changed the level most,
// each change once, from the middle of its widest run of candidates.
std::vector<std::vector<ThrowInput>> NextBeam(const std::vector<Task>& tasks, const std::vector<TaskResult>& results) {
  std::map<Signature, std::pair<Run, TrialResult>> best;
  for (std::size_t t = 0; t < results.size(); ++t) {
    const TaskResult& result = results[t];
    if (!result.reached) continue;
    // A candidate that keeps the signature of the start has only spent a throw, so it gets no key.
    const Signature before = SignatureOf(result.start);
    const auto runs = RunsOf<Signature>(result.generated, t, [&](const Tried& tried) -> std::optional<Signature> {
      if (tried.result.outcome != Outcome::Continues || SignatureOf(tried.result) == before) return std::nullopt;
      return SignatureOf(tried.result);
    });
    for (const auto& [signature, run] : runs) {
      auto found = best.find(signature);
      if (found == best.end() || run.Width() > found->second.first.Width()) {
        best[signature] = {run, result.generated[run.Middle()].result};
      }
    }
  }
  std::vector<std::pair<Run, TrialResult>> ranked;
  for (const auto& [signature, entry] : best) ranked.push_back(entry);
  // Tuples compare field by field, so kills decide first: 2 kills with no damage rank above 1 kill
  // with 5 damage, and width only breaks the ties that remain.
  auto score = [](const std::pair<Run, TrialResult>& entry) {
    const TrialResult& r = entry.second;
    return std::make_tuple(r.kills, r.damage, static_cast<int>(std::bitset<32>(r.acted & kStateChanges).count()), r.pending,
                           entry.first.Width());
  };
  std::stable_sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) { return score(a) > score(b); });
  std::vector<std::vector<ThrowInput>> beam;
  for (const auto& [run, trial] : ranked) {
    if (static_cast<int>(beam.size()) >= kBeamWidth) break;
    std::vector<ThrowInput> prefix = tasks[run.task].prefix;
    prefix.push_back(results[run.task].generated[run.Middle()].input);
    beam.push_back(std::move(prefix));
  }
  return beam;
}

// The winning candidates of a round as solutions, the widest runs first,
// each run's middle leading it.
std::vector<Solution> Wins(const std::vector<Task>& tasks, const std::vector<TaskResult>& results) {
  std::vector<std::pair<Run, std::size_t>> order;  // run, candidate
  for (std::size_t t = 0; t < results.size(); ++t) {
    const auto runs = RunsOf<bool>(results[t].generated, t, [](const Tried& tried) -> std::optional<bool> {
      if (tried.result.outcome != Outcome::Won) return std::nullopt;
      return true;
    });
    for (const auto& [key, run] : runs) {
      // For a run from 10 to 13 the order is 11, 10, 12, 13.
      order.push_back({run, run.Middle()});
      for (std::size_t i = run.first; i <= run.last; ++i) {
        if (i != run.Middle()) order.push_back({run, i});
      }
    }
  }
  // Stable, so each run's candidates stay together with the middle in front, also between runs of
  // equal width.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first.Width() > b.first.Width(); });
  std::vector<Solution> solutions;
  for (const auto& [run, i] : order) {
    const Tried& tried = results[run.task].generated[i];
    Solution solution{tasks[run.task].prefix, tried.result.acted, tried.result.frames, static_cast<int>(run.Width())};
    solution.throws.push_back(tried.input);
    solutions.push_back(std::move(solution));
  }
  return solutions;
}

// The prefix alone wins here, given time, so the solution has no added throw; it comes from a
// single trial and gets width 1.
std::vector<Solution> IdleWins(const std::vector<Task>& tasks, const std::vector<TaskResult>& results) {
  std::vector<Solution> solutions;
  for (std::size_t t = 0; t < results.size(); ++t) {
    if (tasks[t].idle && results[t].reached && results[t].idle.outcome == Outcome::Won) {
      solutions.push_back({tasks[t].prefix, results[t].idle.acted, results[t].idle.frames, 1});
    }
  }
  return solutions;
}

int CountWins(const std::vector<Tried>& tried) {
  return static_cast<int>(std::count_if(tried.begin(), tried.end(),
                                        [](const Tried& t) { return t.result.outcome == Outcome::Won; }));
}

int CountPlayed(const std::vector<Tried>& tried) {
  return static_cast<int>(std::count_if(tried.begin(), tried.end(),
                                        [](const Tried& t) { return t.result.outcome != Outcome::Invalid; }));
}

// How many first throws lead to a win with the rest of one of the
// solutions after them (and the time to let it come).
int FirstThrowsThatWin(WatchedSession& watched, const std::vector<Tried>& firsts,
                       const std::vector<Solution>& solutions, bool somethingMoves) {
  // The throws after the first of each solution, without repeats. Every solution has at least one
  // throw, as begin() + 1 needs; one with a single throw leaves an empty rest, and the trial is
  // then the first throw followed by idling.
  std::vector<std::vector<ThrowInput>> rests;
  for (const Solution& solution : solutions) {
    std::vector<ThrowInput> rest(solution.throws.begin() + 1, solution.throws.end());
    const bool known = std::any_of(rests.begin(), rests.end(), [&](const auto& r) {
      return r.size() == rest.size() && std::equal(r.begin(), r.end(), rest.begin(), [](const auto& a, const auto& b) {
               return a.aim == b.aim && a.waitFrames == b.waitFrames && a.heading == b.heading && a.landing == b.landing;
             });
    });
    if (!known) rests.push_back(std::move(rest));
    if (rests.size() >= kContinuationsTried) break;
  }
  Task task;
  task.idleAfterSequences = true;
  // Laid out first throw by first throw: with 2 rests, first throw 3 with rest 1 is at 3 * 2 + 1 =
  // 7, which the count below relies on.
  for (const Tried& first : firsts) {
    for (const auto& rest : rests) {
      std::vector<ThrowInput> sequence{first.input};
      sequence.insert(sequence.end(), rest.begin(), rest.end());
      task.sequences.push_back(std::move(sequence));
    }
  }
  const TaskResult result = RunTasks(watched, {task}, somethingMoves).front();
  int wins = 0;
  for (std::size_t f = 0; f < firsts.size(); ++f) {
    bool won = false;
    for (std::size_t r = 0; r < rests.size(); ++r) {
      const std::size_t i = f * rests.size() + r;
      // If the task died its list is empty, and the size check makes that count as no win.
      won = won || (i < result.sequences.size() && result.sequences[i].outcome == Outcome::Won);
    }
    wins += won ? 1 : 0;
  }
  return wins;
}

std::string RecordScript(WatchedSession& watched, const Solution& solution, int level) {
  // Played in a copy, so the session stays at the first throw for the next script. The solution
  // has to win again here; otherwise, or if the job dies, the text is empty and the caller passes
  // it over.
  return ForkEach(1, [&](int) {
           std::vector<ScriptLine> lines;
           TrialResult result = watched.Play(solution.throws, &lines);
           if (result.outcome == Outcome::Continues) result = watched.Idle();
           if (result.outcome != Outcome::Won) return std::string();
           return ScriptText("Level " + std::to_string(level) + ": " + std::to_string(solution.throws.size()) +
                                 " throw(s), found by ricochet --solve",
                             lines);
         })
      .front();
}

}  // namespace

SearchReport SearchLevel(game::GameContent& content, const SearchSettings& settings) {
  SearchReport report;
  LevelSession session(content, {settings.level, settings.seed, settings.scratchFolder});
  WatchedSession watched(session);
  if (!session.Loaded() || !watched.ReachFirstThrow(kSettleFrames)) return report;
  const game::LevelManager* levels = game::LevelManager::Instance();
  const engine::Node* level = levels ? levels->Level.Get() : nullptr;
  const game::LevelController* controller = levels ? levels->levelController.Get() : nullptr;
  const game::SickleManager* throws = session.Throws();
  if (!level || !controller || !throws) return report;
  report.loaded = true;
  report.given = static_cast<int>(throws->m_attckType.size());
  report.star2Num = controller->star2Num;
  report.star3Num = controller->star3Num;
  std::vector<int> queue;
  for (game::AttackType kind : throws->m_attckType) queue.push_back(static_cast<int>(kind));
  report.present = MechanicsPresent(*level, queue);
  // Watching starts before the first fork, so each copy inherits it.
  watched.Watch().Begin(session.GetWorld(), *level);
  const bool somethingMoves = (report.present & (Bit(Mechanic::WalkerOneWay) | Bit(Mechanic::WalkerLoop) |
                                                 Bit(Mechanic::MovingBox))) != 0;

  // One empty prefix, the state at the first throw; an empty beam would end the loop before its
  // first round.
  std::vector<std::vector<ThrowInput>> beam{{}};
  std::vector<Tried> firsts;
  for (int depth = 1; depth <= report.given && !beam.empty(); ++depth) {
    std::vector<Task> tasks;
    // Idling is tried from the second round on, where earlier throws may still be at work.
    for (const auto& prefix : beam) tasks.push_back({prefix, true, depth > 1, {}});
    // Also plays the whole queue as default throws, for tapWins; with a single throw the tap among
    // the candidates covers this.
    if (depth == 1 && report.given > 1) {
      tasks.front().sequences.push_back(std::vector<ThrowInput>(static_cast<std::size_t>(report.given), ThrowInput{}));
    }
    const std::vector<TaskResult> results = RunTasks(watched, tasks, somethingMoves);
    if (depth == 1) {
      firsts = results.front().generated;
      report.firstTried = CountPlayed(firsts);
      const bool tapWon = !firsts.empty() && firsts.front().result.outcome == Outcome::Won;
      const bool tapsWon = !results.front().sequences.empty() && results.front().sequences.front().outcome == Outcome::Won;
      report.tapWins = tapWon || tapsWon;
    }
    // An idle win needs one throw less than a candidate's win in the same round, so it is
    // preferred: in round 2 it takes 1 throw, not 2.
    report.solutions = IdleWins(tasks, results);
    if (report.solutions.empty()) report.solutions = Wins(tasks, results);
    if (!report.solutions.empty()) break;
    beam = NextBeam(tasks, results);
  }
  if (report.solutions.empty()) return report;

  // A win by the first throw alone counts as it came; any other win (more
  // throws, or a first throw whose work ends after it) is tried after every
  // first throw.
  const int directWins = CountWins(firsts);
  report.firstWinning =
      directWins > 0 ? directWins : FirstThrowsThatWin(watched, firsts, report.solutions, somethingMoves);
  // A solution whose replay gives no script does not use up a place, so later ones are tried until
  // three scripts are kept or the list ends.
  for (std::size_t i = 0; i < report.solutions.size() && report.scripts.size() < kScriptsKept; ++i) {
    const std::string script = RecordScript(watched, report.solutions[i], settings.level);
    if (!script.empty()) report.scripts.push_back(script);
  }
  return report;
}

}  // namespace app::solver

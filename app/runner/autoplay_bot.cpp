#include "app/runner/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/runner/throw_trace.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_input_system.h"
#include "game/aiming/people_controller.h"
#include "game/aiming/sickle_manager.h"
#include "game/characters/enemy_controller.h"
#include "game/characters/enemy_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"

namespace app {
namespace {

constexpr double kThinkSeconds = 0.3;       // the pause before each throw
// The bot watches a throw land before the next, but no longer than this.
constexpr double kLongestWatchSeconds = 6.0;
constexpr double kPanelPauseSeconds = 0.6;  // a panel is looked at this long before its button is pressed
constexpr double kStuckSeconds = 15.0;      // no throw left and no end: the level is restarted
// Where something moves, the bot plans again this often while it waits for
// a line that clears the level, and waits no longer than this.
constexpr double kReplanSeconds = 0.2;
constexpr double kLongestMoverWaitSeconds = 4.0;
// With no line worth a throw the bot waits this long, planning again, for
// the level to change by itself (a walker may walk into a trap) before it
// throws a guess: a throw that uses up the last weapon fails the level.
constexpr double kLongestIdleSeconds = 8.0;
// A guess turns this much further from an enemy each time it has been
// tried at every enemy.
constexpr float kGuessStepDegrees = 1.5f;
// Where the bot presses, as parts of the screen's width and height: low in
// the middle, clear of the buttons.
constexpr float kPressAcross = 0.5f;
constexpr float kPressUp = 0.3125f;
// The game starts the aim vector this far behind the press, along the
// player's facing, in pixels; a drag then points it.
constexpr float kPressAimPixels = 100.0f;
constexpr float kDragPixels = 100.0f;  // the length of a straight throw's aim vector
// The fan of traced headings: this many, evenly round.
constexpr int kFanHeadings = 720;
constexpr float kSettledDegrees = 0.25f;  // the player faces the chosen heading this closely
constexpr int kSettledFramesNeeded = 2;
constexpr int kLongestSettleFrames = 60;
// A flask lands 1 world unit further per 50 pixels of aim vector.
constexpr float kPixelsPerUnit = 50.0f;
constexpr float kLandedUnits = 0.05f;  // the arc ends on its target this closely
constexpr int kLongestLobFrames = 90;
constexpr float kSameLandingUnits = 0.5f;  // two landing spots this close are the same lob

constexpr const char* kWinButton = "Main/UI/Win/Btn/Btn";
constexpr const char* kFailButton = "Main/UI/Fail/Btn/Btn";
constexpr const char* kRestartButton = "Main/UI/MainPanel/Restart";

const char* KindName(game::AttackType kind) {
  switch (kind) {
    case game::AttackType::Sickle: return "sickle";
    case game::AttackType::Poison: return "flask";
    case game::AttackType::RPG: return "rocket";
  }
  return "weapon";
}

bool GameHasEnded() {
  const game::GameManager* manager = game::GameManager::Instance();
  return !manager || manager->isEnd;
}

int LevelCount() {
  const game::LevelManager* levels = game::LevelManager::Instance();
  return levels ? levels->Levelnum : 0;
}

const engine::Node* LevelRoot() {
  const game::LevelManager* levels = game::LevelManager::Instance();
  return levels ? levels->Level.Get() : nullptr;
}

bool ThrowsLeft(const game::SickleManager& throws) {
  return throws.ShootIndex() < static_cast<int>(throws.m_attckType.size());
}

// Whether a press now would begin an aim, as the throw manager decides it.
bool ReadyToAim(const game::SickleManager& throws) {
  const game::PeopleController* people = throws.peopleController.Get();
  return !throws.isend && !throws.isHideSickle && !throws.isThrow && !GameHasEnded() && ThrowsLeft(throws) &&
         throws.player && throws.bornPos && people && people->beadPos && people->aim;
}

// The kind of the next throw; only asked while a throw is left.
game::AttackType CurrentKind(const game::SickleManager& throws) {
  return throws.m_attckType[static_cast<std::size_t>(throws.ShootIndex())];
}

int InFlight(const game::SickleManager& throws) { return throws.bornParent ? throws.bornParent->ChildCount() : 0; }

// The heading of the throw direction, from the spawn point to the sight.
float ThrowHeading(const game::SickleManager& throws) {
  return HeadingOf(throws.peopleController->beadPos->Position() - throws.bornPos->Position());
}

engine::Vec2 Ground(const engine::Vec3& point) { return {point.x, point.z}; }

int LivingEnemies() {
  const game::EnemyManager* registry = game::EnemyManager::Instance();
  if (!registry) return 0;
  return static_cast<int>(std::count_if(registry->enemyControllers.begin(), registry->enemyControllers.end(),
                                        [](const auto& enemy) { return enemy && !enemy->isDead; }));
}

bool IsShowing(engine::World& world, const char* path) {
  const engine::Node* node = world.FindNode(path);
  return node && node->ActiveInHierarchy();
}

std::string Number(float value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// What a plan's outcome says, for the log.
std::string Describe(const ThrowOutcome& outcome) {
  std::string text = "worth " + Number(outcome.worth) + ", " + std::to_string(outcome.kills) + " kill(s)";
  if (outcome.bounces > 0) text += " off " + std::to_string(outcome.bounces) + " wall(s)";
  if (outcome.grazes) text += ", grazing a wall";
  return text;
}

}  // namespace

AutoplayBot::AutoplayBot(engine::ManualInput& input) : input_(input) {}

void AutoplayBot::BeforeFrame(engine::World& world, double frameSeconds) {
  clock_ += frameSeconds;
  WatchMotion(frameSeconds);
  const game::SickleManager* throws = game::SickleManager::Instance();
  if (!throws) return;
  NoteSpawn(*throws);
  if (phase_ != Phase::Waiting && (GameHasEnded() || throws->isend || !throws->IsPressed())) Abandon();
  switch (phase_) {
    case Phase::Waiting: Wait(world, *throws, frameSeconds); break;
    case Phase::Settling: Settle(*throws); break;
    case Phase::Lobbing: Lob(*throws); break;
  }
}

// Notes where the moving parts are, so that plans can lead them.
void AutoplayBot::WatchMotion(double frameSeconds) {
  const engine::Node* level = LevelRoot();
  if (level != level_.Get()) {
    level_ = const_cast<engine::Node*>(level);
    motion_.Clear();
    movingParts_.clear();
    if (level) {
      for (const engine::Node* part : MovingParts(*level)) movingParts_.emplace_back(const_cast<engine::Node*>(part));
    }
  }
  for (const engine::Ref<engine::Node>& part : movingParts_) {
    if (part) motion_.Note(*part, part->Position(), frameSeconds);
  }
}

// Measures how long a plan takes to leave the hand, for the next plans.
void AutoplayBot::NoteSpawn(const game::SickleManager& throws) {
  const int flying = InFlight(throws);
  if (awaitingSpawn_ && flying > projectilesSeen_) {
    leadSeconds_ = static_cast<float>(clock_ - planAt_);
    awaitingSpawn_ = false;
  }
  projectilesSeen_ = flying;
}

void AutoplayBot::Wait(engine::World& world, const game::SickleManager& throws, double frameSeconds) {
  AnswerPanels(world, frameSeconds);
  RestartWhenStuck(world, throws, frameSeconds);
  if (!ReadyToAim(throws)) {
    // A wait for a better line ends with the level or the throw it was for.
    readySeconds_ = 0.0;
    waitedSeconds_ = 0.0;
    bestWorthSeen_ = 0.0f;
    return;
  }
  readySeconds_ += frameSeconds;
  const bool watching = InFlight(throws) > 0 && readySeconds_ < kLongestWatchSeconds;
  if (readySeconds_ < kThinkSeconds || watching) return;
  if (Plan(world, throws)) {
    readySeconds_ = 0.0;
    waitedSeconds_ = 0.0;
    bestWorthSeen_ = 0.0f;
    return;
  }
  // Waiting for a mover: plan again a little later.
  readySeconds_ = kThinkSeconds - kReplanSeconds;
  waitedSeconds_ += kReplanSeconds;
}

bool AutoplayBot::Plan(engine::World& world, const game::SickleManager& throws) {
  const engine::Node* level = LevelRoot();
  const engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(world);
  if (!level || !physics) return false;
  throwNumber_ = throws.ShootIndex() + 1;
  const ThrowScene scene = ReadThrowScene(*level, throws.bornPos->Position().y, motion_);
  JudgeThrows(scene.Signature());
  walls_.Renew(*physics, scene);
  const bool planned = CurrentKind(throws) == game::AttackType::Poison ? PlanLob(walls_, scene, throws)
                                                                        : PlanLine(walls_, scene, throws);
  if (!planned) return false;
  making_.number = throwNumber_;
  making_.signature = scene.Signature();
  making_.livingBefore = LivingEnemies();
  making_.killed = -1;
  planAt_ = clock_;
  awaitingSpawn_ = true;
  Press(world, throws);
  return true;
}

bool AutoplayBot::WorthThrowingNow(const ThrowScene& scene, const ThrowOutcome& outcome) {
  const bool clears = outcome.kills >= LivingEnemies() && !outcome.grazes;
  if (!scene.Moves() || clears || waitedSeconds_ >= kLongestMoverWaitSeconds) return true;
  // A moving level: the best line seen while waiting is good enough once
  // the wait has gone on a while.
  const float worth = RankWorth(outcome);
  const bool enough = waitedSeconds_ >= 0.5 * kLongestMoverWaitSeconds && worth >= bestWorthSeen_;
  bestWorthSeen_ = std::max(bestWorthSeen_, worth);
  return enough;
}

engine::Vec3 AutoplayBot::OriginFor(const game::SickleManager& throws, float heading) const {
  const engine::Vec3 pivot = throws.player->Position();
  const engine::Vec3 aim = throws.peopleController->aim->Position();
  const engine::Vec3 turned =
      game::SickleManager::RotateRound(aim, pivot, engine::kUp, TurnDegrees(ThrowHeading(throws), heading));
  return {turned.x, throws.bornPos->Position().y, turned.z};
}

bool AutoplayBot::PlanLine(const TraceWalls& walls, const ThrowScene& scene,
                           const game::SickleManager& throws) {
  const bool rocket = CurrentKind(throws) == game::AttackType::RPG;
  std::vector<AimSample> samples;
  samples.reserve(kFanHeadings);
  for (int i = 0; i < kFanHeadings; ++i) {
    const float heading = 360.0f * static_cast<float>(i) / kFanHeadings;
    const engine::Vec3 origin = OriginFor(throws, heading);
    samples.push_back({heading, rocket ? TraceRocket(walls, scene, origin, heading, leadSeconds_)
                                       : TraceSickle(walls, scene, origin, heading, leadSeconds_)});
  }
  const std::vector<AimCandidate> candidates = RankAimCandidates(std::move(samples));
  const AimCandidate* chosen = FirstUntried(candidates, FailedHeadings(throwNumber_, scene.Signature()));
  if (!chosen && waitedSeconds_ < kLongestIdleSeconds) return false;
  if (chosen && !WorthThrowingNow(scene, chosen->outcome)) return false;
  if (chosen) {
    chosenHeading_ = chosen->heading;
    making_.expectedKills = chosen->outcome.kills;
    how_ = Describe(chosen->outcome) + ", a line " + Number(chosen->width) + " degrees wide";
  } else {
    chosenHeading_ = Guess(scene, throws);
    making_.expectedKills = 0;
    how_ = "a guess";
  }
  making_.lob = false;
  making_.heading = chosenHeading_;
  return true;
}

// Nothing worth a throw that has not failed already: straight at an enemy,
// a different one each try, a little further round each time round.
float AutoplayBot::Guess(const ThrowScene& scene, const game::SickleManager& throws) const {
  std::vector<engine::Vec2> enemies;
  for (const Mark& mark : scene.marks) {
    if (mark.kind == Mark::Kind::Enemy) enemies.push_back(mark.at);
  }
  const std::size_t tries = failedLevel_ == LevelCount() ? static_cast<std::size_t>(failures_) : 0;
  const float beside = kGuessStepDegrees * static_cast<float>(tries / std::max<std::size_t>(enemies.size(), 1));
  if (enemies.empty()) return WrapDegrees(ThrowHeading(throws) + beside);
  const engine::Vec2 enemy = enemies[tries % enemies.size()];
  const engine::Vec3 origin = OriginFor(throws, ThrowHeading(throws));
  return WrapDegrees(HeadingOf({enemy.x - origin.x, 0.0f, enemy.y - origin.z}) + beside);
}

bool AutoplayBot::PlanLob(const TraceWalls& walls, const ThrowScene& scene,
                          const game::SickleManager& throws) {
  const float floor = throws.peopleController->GetNode().Position().y;
  const engine::Node* weapon = throws.peopleController->weapon.Get();
  const engine::Node* flask = weapon ? weapon->Child(static_cast<int>(game::AttackType::Poison)) : nullptr;
  const engine::Vec3 from = flask ? flask->Position() : throws.peopleController->aim->Position();
  // Spots on each enemy and between each two, where they will be when the
  // flask comes down.
  const auto landingSeconds = [&](const Mark& enemy) {
    const engine::Vec2 soon = enemy.Ahead(leadSeconds_);
    return leadSeconds_ + FlaskSeconds(from, {soon.x, floor, soon.y});
  };
  std::vector<engine::Vec2> spots;
  for (std::size_t i = 0; i < scene.marks.size(); ++i) {
    const Mark& a = scene.marks[i];
    if (a.kind != Mark::Kind::Enemy) continue;
    const float seconds = landingSeconds(a);
    spots.push_back(a.Ahead(seconds));
    for (std::size_t j = i + 1; j < scene.marks.size(); ++j) {
      const Mark& b = scene.marks[j];
      if (b.kind == Mark::Kind::Enemy) spots.push_back(0.5f * (a.Ahead(seconds) + b.Ahead(seconds)));
    }
  }
  const std::vector<engine::Vec2> failed = FailedLandings(throwNumber_, scene.Signature());
  const engine::Vec2* best = nullptr;
  ThrowOutcome bestOutcome;
  for (const engine::Vec2& spot : spots) {
    const bool tried = std::any_of(failed.begin(), failed.end(), [&](const engine::Vec2& landing) {
      return glm::length(landing - spot) < kSameLandingUnits;
    });
    if (tried) continue;
    const ThrowOutcome outcome = TraceFlask(walls, scene, from, {spot.x, floor, spot.y}, leadSeconds_);
    if (outcome.worth > 0.0f && (!best || outcome.worth > bestOutcome.worth)) {
      best = &spot;
      bestOutcome = outcome;
    }
  }
  if (!best && waitedSeconds_ < kLongestIdleSeconds) return false;
  if (best && !WorthThrowingNow(scene, bestOutcome)) return false;
  landing_ = best ? *best : Ground(from) + 2.0f * Ground(engine::HeadingDirection(ThrowHeading(throws)));
  making_.lob = true;
  making_.landing = landing_;
  making_.expectedKills = best ? bestOutcome.kills : 0;
  how_ = best ? "a flask, " + Describe(bestOutcome) : "a flask lobbed ahead";
  return true;
}

void AutoplayBot::Press(engine::World& world, const game::SickleManager& throws) {
  const engine::Vec2 press{kPressAcross * static_cast<float>(world.ScreenWidth()),
                           kPressUp * static_cast<float>(world.ScreenHeight())};
  const float facing = ThrowHeading(throws);
  const engine::Vec3 ahead = engine::HeadingDirection(facing);
  aimOrigin_ = press - kPressAimPixels * engine::Vec2(ahead.x, ahead.z);
  frames_ = 0;
  settledFrames_ = 0;
  // The press goes in a frame of its own: a move in the same frame would
  // take its place.
  input_.Press(press);
  if (making_.lob) {
    const engine::Vec3 aim = throws.peopleController->aim->Position();
    drag_ = kPixelsPerUnit * (landing_ - Ground(aim));
    lastHeading_ = facing;
    phase_ = Phase::Lobbing;
    return;
  }
  phase_ = Phase::Settling;
}

engine::Vec2 AutoplayBot::PointerFor(float heading) const {
  const engine::Vec3 direction = engine::HeadingDirection(heading);
  return aimOrigin_ + kDragPixels * engine::Vec2(direction.x, direction.z);
}

// Holds the chosen heading until the player faces it, then lets go.
void AutoplayBot::Settle(const game::SickleManager& throws) {
  if (frames_++ == 0) {
    input_.Move(PointerFor(chosenHeading_));
    return;
  }
  const bool settled = std::abs(TurnDegrees(ThrowHeading(throws), chosenHeading_)) < kSettledDegrees;
  settledFrames_ = settled ? settledFrames_ + 1 : 0;
  if (settledFrames_ >= kSettledFramesNeeded || frames_ >= kLongestSettleFrames) LetGo(throws);
}

// Moves the pointer until the end of the preview arc lies on the landing spot.
void AutoplayBot::Lob(const game::SickleManager& throws) {
  if (frames_++ == 0) {
    input_.Move(aimOrigin_ + drag_);
    return;
  }
  const std::vector<engine::Vec3>& arc = throws.Path();
  if (arc.empty()) {
    LetGo(throws);
    return;
  }
  const engine::Vec2 miss = landing_ - Ground(arc.back());
  const float heading = ThrowHeading(throws);
  const bool still = std::abs(TurnDegrees(lastHeading_, heading)) < kSettledDegrees;
  lastHeading_ = heading;
  if ((glm::length(miss) < kLandedUnits && still) || frames_ >= kLongestLobFrames) {
    LetGo(throws);
    return;
  }
  drag_ += kPixelsPerUnit * miss;
  input_.Move(aimOrigin_ + drag_);
}

void AutoplayBot::LetGo(const game::SickleManager& throws) {
  engine::Log::Info("autoplay: level " + std::to_string(LevelCount()) + " throw " + std::to_string(throwNumber_) +
                    ", " + KindName(CurrentKind(throws)) + " at " + Number(ThrowHeading(throws)) +
                    " degrees: " + how_);
  input_.Release();
  made_.push_back(making_);
  phase_ = Phase::Waiting;
}

void AutoplayBot::Abandon() {
  input_.Release();
  phase_ = Phase::Waiting;
  readySeconds_ = 0.0;
  awaitingSpawn_ = false;
}

void AutoplayBot::AnswerPanels(engine::World& world, double frameSeconds) {
  const bool won = IsShowing(world, kWinButton);
  if (!won && !IsShowing(world, kFailButton)) {
    panelSeconds_ = 0.0;
    return;
  }
  panelSeconds_ += frameSeconds;
  if (panelSeconds_ < kPanelPauseSeconds) return;
  const int level = LevelCount();
  if (!engine::ClickButtonAt(world, won ? kWinButton : kFailButton)) return;
  panelSeconds_ = 0.0;
  if (won) {
    made_.clear();
    failed_.clear();
    engine::Log::Info("autoplay: level " + std::to_string(level) + " passed, on to the next");
    return;
  }
  FailTry(level, SignatureNow(*game::SickleManager::Instance()));
  engine::Log::Info("autoplay: level " + std::to_string(level) + " failed, try " + std::to_string(failures_ + 1));
}

void AutoplayBot::RestartWhenStuck(engine::World& world, const game::SickleManager& throws, double frameSeconds) {
  if (GameHasEnded() || ThrowsLeft(throws)) {
    stuckSeconds_ = 0.0;
    return;
  }
  stuckSeconds_ += frameSeconds;
  if (stuckSeconds_ < kStuckSeconds) return;
  stuckSeconds_ = 0.0;
  const int level = LevelCount();
  const std::uint64_t signature = SignatureNow(throws);
  if (!engine::ClickButtonAt(world, kRestartButton)) return;
  FailTry(level, signature);
  engine::Log::Info("autoplay: level " + std::to_string(level) + " stuck with no throw left, try " +
                    std::to_string(failures_ + 1));
}

std::uint64_t AutoplayBot::SignatureNow(const game::SickleManager& throws) const {
  const engine::Node* level = LevelRoot();
  if (!level || !throws.bornPos) return 0;
  return ReadThrowScene(*level, throws.bornPos->Position().y, motion_).Signature();
}

// A throw is judged when the next is planned or the try ends: the enemies
// that died since it was planned are its kills. One that killed fewer than
// it was meant to took a line that does not do what its trace says, and
// one that changed nothing would change nothing again: neither is thrown
// again.
void AutoplayBot::JudgeThrows(std::uint64_t signature) {
  const int living = LivingEnemies();
  for (MadeThrow& made : made_) {
    if (made.killed >= 0) continue;
    made.killed = std::max(0, made.livingBefore - living);
    const bool changedNothing = signature == made.signature;
    if (made.killed < made.expectedKills || changedNothing) Forget(made, changedNothing);
  }
}

void AutoplayBot::Forget(const MadeThrow& made, bool changedNothing) {
  failed_.push_back({LevelCount(), made.number, made.lob, made.heading, made.landing, changedNothing, made.signature});
}

// The try's throws that killed nobody are not thrown again at their turn;
// when every throw killed, the plan as a whole fell short, and all its
// lines go.
void AutoplayBot::FailTry(int level, std::uint64_t signature) {
  JudgeThrows(signature);
  bool forgotten = false;
  for (const MadeThrow& made : made_) {
    if (made.killed == 0) {
      Forget(made, false);
      forgotten = true;
    }
  }
  if (!forgotten) {
    for (const MadeThrow& made : made_) Forget(made, false);
  }
  made_.clear();
  failures_ = failedLevel_ == level ? failures_ + 1 : 1;
  failedLevel_ = level;
}

bool AutoplayBot::Failed(const FailedLine& line, bool lob, int number, std::uint64_t signature) const {
  return line.level == LevelCount() && line.lob == lob &&
         (line.number == number || (line.changedNothing && line.signature == signature));
}

std::vector<float> AutoplayBot::FailedHeadings(int number, std::uint64_t signature) const {
  std::vector<float> headings;
  for (const FailedLine& line : failed_) {
    if (Failed(line, false, number, signature)) headings.push_back(line.heading);
  }
  return headings;
}

std::vector<engine::Vec2> AutoplayBot::FailedLandings(int number, std::uint64_t signature) const {
  std::vector<engine::Vec2> landings;
  for (const FailedLine& line : failed_) {
    if (Failed(line, true, number, signature)) landings.push_back(line.landing);
  }
  return landings;
}

}  // namespace app

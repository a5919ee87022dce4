#include "app/runner/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/outline_highlight.h"
#include "engine/ui/ui_input_system.h"
#include "game/aiming/people_controller.h"
#include "game/aiming/sickle_manager.h"
#include "game/characters/enemy_controller.h"
#include "game/characters/enemy_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/scene_vocabulary.h"

namespace app {
namespace {

constexpr double kThinkSeconds = 0.3;       // the pause before each throw
// The bot watches a throw land before the next, but no longer than this.
constexpr double kLongestWatchSeconds = 6.0;
constexpr double kPanelPauseSeconds = 0.6;  // a panel is looked at this long before its button is pressed
constexpr double kStuckSeconds = 15.0;      // no throw left and no end: the level is restarted
// Where the bot presses, as parts of the screen's width and height: low in
// the middle, clear of the buttons.
constexpr float kPressAcross = 0.5f;
constexpr float kPressUp = 0.3125f;
// The game starts the aim vector this far behind the press, along the
// player's facing, in pixels; a drag then points it.
constexpr float kPressAimPixels = 100.0f;
constexpr float kDragPixels = 100.0f;          // the length of a straight throw's aim vector
constexpr float kSweepDegreesPerFrame = 2.0f;  // how fast the pointer asks the aim to turn
// With no line on an enemy, the aim is swept this many degrees either side
// of the nearest miss, this finely, when that miss came this close (world units).
constexpr float kFineSweepDegrees = 4.0f;
constexpr float kFineDegreesPerFrame = 0.2f;
constexpr float kNearMissUnits = 2.0f;
constexpr float kCaughtUpDegrees = 1.0f;  // a sweep ends when the player has turned this near its end
constexpr float kSettledDegrees = 0.25f;       // the player faces the chosen heading this closely
constexpr int kSettledFramesNeeded = 2;
constexpr int kLongestSettleFrames = 60;
constexpr int kMostCandidatesTried = 3;
// A flask lands 1 world unit further per 50 pixels of aim vector.
constexpr float kPixelsPerUnit = 50.0f;
constexpr float kLandedUnits = 0.05f;  // the arc ends on its target this closely
constexpr int kLongestLobFrames = 90;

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

bool SomethingInFlight(const game::SickleManager& throws) {
  return throws.bornParent && throws.bornParent->ChildCount() > 0;
}

// The heading of the throw direction, from the spawn point to the sight.
float ThrowHeading(const game::SickleManager& throws) {
  return HeadingOf(throws.peopleController->beadPos->Position() - throws.bornPos->Position());
}

engine::Vec2 Ground(const engine::Vec3& point) { return {point.x, point.z}; }

// Where an enemy's body is: its first ragdoll part, else its root.
engine::Vec3 BodyPosition(const engine::Node& root) {
  const engine::Node* rig = root.Child(game::structure::kEnemyRigChild);
  const engine::Node* body = rig ? rig->Child(game::structure::kRigBodyRootChild) : nullptr;
  return body ? body->Position() : root.Position();
}

// The roots of the living enemies, nearest to `from` first.
std::vector<engine::Ref<engine::Node>> LivingEnemies(const engine::Vec3& from) {
  std::vector<engine::Ref<engine::Node>> roots;
  if (const game::EnemyManager* registry = game::EnemyManager::Instance()) {
    for (const engine::Ref<game::EnemyController>& enemy : registry->enemyControllers) {
      if (enemy && !enemy->isDead && enemy->GetNode().Parent()) roots.emplace_back(enemy->GetNode().Parent());
    }
  }
  auto distance = [&](const engine::Ref<engine::Node>& root) {
    return glm::length(Ground(BodyPosition(*root)) - Ground(from));
  };
  std::stable_sort(roots.begin(), roots.end(), [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
  return roots;
}

bool IsAlive(const engine::Node& root) {
  const engine::Node* character = root.Child(game::structure::kEnemyCharacterChild);
  const game::EnemyController* enemy = character ? character->GetComponent<game::EnemyController>() : nullptr;
  return enemy && !enemy->isDead;
}

bool IsShowing(engine::World& world, const char* path) {
  const engine::Node* node = world.FindNode(path);
  return node && node->ActiveInHierarchy();
}

std::string Degrees(float degrees) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", degrees);
  return text;
}

}  // namespace

AutoplayBot::AutoplayBot(engine::ManualInput& input) : input_(input) {}

void AutoplayBot::BeforeFrame(engine::World& world, double frameSeconds) {
  const game::SickleManager* throws = game::SickleManager::Instance();
  if (!throws) return;
  if (phase_ != Phase::Waiting && (GameHasEnded() || throws->isend || !throws->IsPressed())) Abandon();
  switch (phase_) {
    case Phase::Waiting: Wait(world, *throws, frameSeconds); break;
    case Phase::Sweeping: Sweep(*throws); break;
    case Phase::Settling: Settle(*throws); break;
    case Phase::Lobbing: Lob(*throws); break;
  }
}

int AutoplayBot::Attempt() const { return failedLevel_ == LevelCount() ? failures_ : 0; }

void AutoplayBot::Wait(engine::World& world, const game::SickleManager& throws, double frameSeconds) {
  AnswerPanels(world, frameSeconds);
  RestartWhenStuck(world, throws, frameSeconds);
  if (!ReadyToAim(throws)) {
    readySeconds_ = 0.0;
    return;
  }
  readySeconds_ += frameSeconds;
  const bool watching = SomethingInFlight(throws) && readySeconds_ < kLongestWatchSeconds;
  if (readySeconds_ >= kThinkSeconds && !watching) BeginThrow(world, throws);
}

void AutoplayBot::BeginThrow(engine::World& world, const game::SickleManager& throws) {
  readySeconds_ = 0.0;
  throwNumber_ = throws.ShootIndex() + 1;
  const engine::Vec2 press{kPressAcross * static_cast<float>(world.ScreenWidth()),
                           kPressUp * static_cast<float>(world.ScreenHeight())};
  const float facing = ThrowHeading(throws);
  const engine::Vec3 ahead = engine::HeadingDirection(facing);
  aimOrigin_ = press - kPressAimPixels * engine::Vec2(ahead.x, ahead.z);
  const engine::Vec3 aim = throws.peopleController->aim->Position();
  enemies_ = LivingEnemies(aim);
  frames_ = 0;
  input_.Press(press);
  if (CurrentKind(throws) == game::AttackType::Poison) {
    lobTarget_ = enemies_.empty() ? nullptr : enemies_[static_cast<std::size_t>(Attempt()) % enemies_.size()];
    drag_ = lobTarget_ ? kPixelsPerUnit * (Ground(BodyPosition(*lobTarget_)) - Ground(aim))
                       : kDragPixels * engine::Vec2(ahead.x, ahead.z);
    lastHeading_ = facing;
    input_.Move(aimOrigin_ + drag_);
    phase_ = Phase::Lobbing;
    return;
  }
  samples_.clear();
  refined_ = false;
  drawnHeading_ = facing;
  StartSweep(facing, 360.0f, kSweepDegreesPerFrame);
}

void AutoplayBot::StartSweep(float from, float degrees, float degreesPerFrame) {
  sweepTarget_ = WrapDegrees(from);
  sweepStep_ = degreesPerFrame;
  sweepLeft_ = degrees;
  longestSweepFrames_ = static_cast<int>(std::ceil(degrees / degreesPerFrame)) + kLongestSettleFrames;
  frames_ = 0;
  input_.Move(PointerFor(sweepTarget_));
  phase_ = Phase::Sweeping;
}

engine::Vec2 AutoplayBot::PointerFor(float heading) const {
  const engine::Vec3 direction = engine::HeadingDirection(heading);
  return aimOrigin_ + kDragPixels * engine::Vec2(direction.x, direction.z);
}

int AutoplayBot::HighlightedEnemy(const game::SickleManager& throws) const {
  const engine::OutlineHighlight* outline = throws.Highlighted();
  if (!outline) return -1;
  for (std::size_t i = 0; i < enemies_.size(); ++i) {
    if (enemies_[i].Get() == &outline->GetNode() && IsAlive(*enemies_[i])) return static_cast<int>(i);
  }
  return -1;
}

AimSample AutoplayBot::Sample(const game::SickleManager& throws) const {
  AimSample sample{drawnHeading_, HighlightedEnemy(throws)};
  const engine::LineRenderer* line = throws.Line();
  if (!line || line->PositionCount() < 2) return sample;
  sample.bounce = line->PositionCount() > 2;
  if (sample.enemy >= 0) return sample;
  const std::vector<engine::Vec3>& points = line->positions;
  const engine::Vec2 from = Ground(points[points.size() - 2]);
  const engine::Vec2 to = Ground(points.back());
  for (const engine::Ref<engine::Node>& enemy : enemies_) {
    if (enemy && IsAlive(*enemy)) {
      sample.miss = std::min(sample.miss, DistanceToSegment(Ground(BodyPosition(*enemy)), from, to));
    }
  }
  return sample;
}

// One frame of a sweep: the preview of the last frame was drawn with the
// heading noted before it; then the pointer asks for a little more turn.
void AutoplayBot::Sweep(const game::SickleManager& throws) {
  ++frames_;
  samples_.push_back(Sample(throws));
  drawnHeading_ = ThrowHeading(throws);
  if (sweepLeft_ <= 0.0f) {
    const bool caughtUp = std::abs(TurnDegrees(drawnHeading_, sweepTarget_)) < kCaughtUpDegrees;
    if (caughtUp || frames_ >= longestSweepFrames_) ChooseAim(throws);
    return;
  }
  const float step = std::min(sweepStep_, sweepLeft_);
  sweepLeft_ -= step;
  sweepTarget_ = WrapDegrees(sweepTarget_ + step);
  input_.Move(PointerFor(sweepTarget_));
}

void AutoplayBot::ChooseAim(const game::SickleManager& throws) {
  candidates_ = RankAimCandidates(samples_);
  const std::vector<float> nearMisses = RankNearMisses(samples_, kNearMissUnits, kFineSweepDegrees);
  if (candidates_.empty() && !refined_ && !nearMisses.empty()) {
    refined_ = true;
    StartSweep(nearMisses.front() - kFineSweepDegrees, 2.0f * kFineSweepDegrees, kFineDegreesPerFrame);
    return;
  }
  // Guesses come after the lines on enemies: a retry that has used up the
  // lines tries them.
  const std::vector<AimCandidate> guesses = Guesses(throws, nearMisses);
  candidates_.insert(candidates_.end(), guesses.begin(), guesses.end());
  candidate_ = static_cast<std::size_t>(Attempt()) % candidates_.size();
  triedCandidates_ = 1;
  frames_ = 0;
  settledFrames_ = 0;
  input_.Move(PointerFor(candidates_[candidate_].heading));
  phase_ = Phase::Settling;
}

// With no line on an enemy: the near misses, then straight at each enemy,
// nearest first; with no enemy, on as the player faces.
std::vector<AimCandidate> AutoplayBot::Guesses(const game::SickleManager& throws,
                                               const std::vector<float>& nearMisses) const {
  std::vector<AimCandidate> guesses;
  for (float heading : nearMisses) guesses.push_back({heading});
  const engine::Vec3 aim = throws.peopleController->aim->Position();
  for (const engine::Ref<engine::Node>& enemy : enemies_) {
    if (enemy && IsAlive(*enemy)) guesses.push_back({HeadingOf(BodyPosition(*enemy) - aim)});
  }
  if (guesses.empty()) guesses.push_back({ThrowHeading(throws)});
  return guesses;
}

// Holds the chosen heading until the player faces it, then checks that the
// preview still ends on an enemy: if not, the next candidate is tried.
void AutoplayBot::Settle(const game::SickleManager& throws) {
  const AimCandidate& chosen = candidates_[candidate_];
  ++frames_;
  const bool settled = std::abs(TurnDegrees(ThrowHeading(throws), chosen.heading)) < kSettledDegrees;
  settledFrames_ = settled ? settledFrames_ + 1 : 0;
  if (settledFrames_ < kSettledFramesNeeded && frames_ < kLongestSettleFrames) return;
  if (chosen.enemy < 0) {
    LetGo(throws, "a guess");
    return;
  }
  if (HighlightedEnemy(throws) >= 0) {
    LetGo(throws, chosen.bounce ? "off a wall onto an enemy" : "straight at an enemy");
    return;
  }
  const std::size_t next = (candidate_ + 1) % candidates_.size();
  if (triedCandidates_ >= kMostCandidatesTried || next == candidate_ || candidates_[next].enemy < 0) {
    LetGo(throws, "the best line, though it has lost its enemy");
    return;
  }
  ++triedCandidates_;
  candidate_ = next;
  frames_ = 0;
  settledFrames_ = 0;
  input_.Move(PointerFor(candidates_[candidate_].heading));
}

// Moves the pointer until the end of the preview arc lies on the target.
void AutoplayBot::Lob(const game::SickleManager& throws) {
  ++frames_;
  const std::vector<engine::Vec3>& arc = throws.Path();
  if (!lobTarget_ || arc.empty()) {
    LetGo(throws, "a flask lobbed ahead");
    return;
  }
  const engine::Vec2 miss = Ground(BodyPosition(*lobTarget_)) - Ground(arc.back());
  const float heading = ThrowHeading(throws);
  const bool still = std::abs(TurnDegrees(lastHeading_, heading)) < kSettledDegrees;
  lastHeading_ = heading;
  if ((glm::length(miss) < kLandedUnits && still) || frames_ >= kLongestLobFrames) {
    LetGo(throws, glm::length(miss) < kLandedUnits ? "a flask onto an enemy" : "a flask near an enemy");
    return;
  }
  drag_ += kPixelsPerUnit * miss;
  input_.Move(aimOrigin_ + drag_);
}

void AutoplayBot::LetGo(const game::SickleManager& throws, const std::string& how) {
  engine::Log::Info("autoplay: level " + std::to_string(LevelCount()) + " throw " + std::to_string(throwNumber_) +
                    ", " + KindName(CurrentKind(throws)) + " at " + Degrees(ThrowHeading(throws)) +
                    " degrees: " + how);
  input_.Release();
  phase_ = Phase::Waiting;
}

void AutoplayBot::Abandon() {
  input_.Release();
  phase_ = Phase::Waiting;
  readySeconds_ = 0.0;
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
    engine::Log::Info("autoplay: level " + std::to_string(level) + " passed, on to the next");
    return;
  }
  CountFailure(level);
  engine::Log::Info("autoplay: level " + std::to_string(level) + " failed, try " + std::to_string(failures_ + 1));
}

void AutoplayBot::CountFailure(int level) {
  failures_ = failedLevel_ == level ? failures_ + 1 : 1;
  failedLevel_ = level;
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
  if (!engine::ClickButtonAt(world, kRestartButton)) return;
  CountFailure(level);
  engine::Log::Info("autoplay: level " + std::to_string(level) + " stuck with no throw left, try " +
                    std::to_string(failures_ + 1));
}

}  // namespace app

/*
 * Builds one level in its own headless world and steps it a frame at a time. The constructor
 * installs the stores, creates the scene and hooks the game manager's actions, which set the state
 * behind Passed and Failed. A caller then queues input and runs Frame, using the readiness checks,
 * which read the game's singletons, to time its next press.
 */
#include "app/runner/solver/level_session.h"

#include "engine/assets/content.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/platform/analytics_client.h"
#include "engine/platform/preference_store.h"
#include "game/aiming/people_controller.h"
#include "game/aiming/sickle_manager.h"
#include "game/core/game_manager.h"
#include "game/core/game_setup.h"
#include "game/core/scene_vocabulary.h"

namespace app::solver {

// The same set-up, in the same order, as a headless run of the game: a
// session's frames are those a script gives the same input.
LevelSession::LevelSession(game::GameContent& content, const SessionSetup& setup)
    : prefs_(std::make_unique<engine::PreferenceStore>()),
      analytics_(std::make_unique<engine::AnalyticsClient>(setup.scratchFolder)) {
  // Both stores are current and the level number is set before the scene is instantiated, since
  // the scene picks its level up as it starts.
  engine::PreferenceStore::SetCurrent(prefs_.get());
  engine::AnalyticsClient::SetCurrent(analytics_.get());
  prefs_->SetInt(game::keys::kLevelNumber, setup.level);

  world_ = std::make_unique<engine::World>();
  world_->SetScreenSize(540, 960);
  world_->GetRandom().Seed(setup.seed);
  game::AddEngineSystems(*world_, content.Library());
  world_->SetInputSource(&input_);
  engine::TemplateRef scene = content.Library().LoadTemplate(game::paths::kMainScene);
  if (!scene) return;
  engine::Instantiate(*world_, *scene);
  game::GameManager* manager = game::GameManager::Instance();
  if (!manager) return;
  manager->startAction.Add(this, &LevelSession::Playing);
  manager->passAction.Add(this, &LevelSession::PassedEvent);
  manager->failAction.Add(this, &LevelSession::FailedEvent);
  loaded_ = true;
}

LevelSession::~LevelSession() {
  // The world goes first, while both stores are still current; left to member destruction, it
  // would go after they were cleared.
  world_.reset();
  engine::PreferenceStore::SetCurrent(nullptr);
  engine::AnalyticsClient::SetCurrent(nullptr);
}

void LevelSession::Frame() {
  // Counted before the tick, so the hook after the first frame reads 1.
  ++frames_;
  world_->Tick(static_cast<float>(kFrameSeconds));
  if (afterFrame_) afterFrame_();
}

const game::SickleManager* LevelSession::Throws() const { return game::SickleManager::Instance(); }

int LevelSession::ThrowsLeft() const {
  const game::SickleManager* throws = Throws();
  // Three queued throws with a shoot index of 1 leave 2; without a manager there are none.
  return throws ? static_cast<int>(throws->m_attckType.size()) - throws->ShootIndex() : 0;
}

bool LevelSession::ReadyToAim() const {
  const game::SickleManager* throws = Throws();
  const game::GameManager* manager = game::GameManager::Instance();
  if (!throws || !manager || manager->isEnd) return false;
  const game::PeopleController* people = throws->peopleController.Get();
  return !throws->isend && !throws->isHideSickle && !throws->isThrow && ThrowsLeft() > 0 && throws->player &&
         throws->bornPos && people && people->beadPos && people->aim;
}

bool LevelSession::ReadyForNextThrow() const {
  const game::SickleManager* throws = Throws();
  // Projectiles in flight are children of bornParent, so it must exist and be empty.
  return ReadyToAim() && throws->bornParent && throws->bornParent->ChildCount() == 0;
}

}  // namespace app::solver

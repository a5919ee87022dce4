/*
 * Drives the cycle of levels from a saved count. Start subscribes to the end events and loads the
 * first level; SetLevel instantiates a template, reports the start and raises the start event.
 * When a level ends, timed routines bring up the win or fail panel, and NextLevel and jumplevel
 * save a new count before they go through RestartLevel to replace the level. Levelnum is the state
 * they share: the count itself is saved and reported, while its template index only picks what to
 * load.
 */
#include "game/core/level_manager.h"

#include <limits>
#include <string>

#include "engine/assets/content.h"
#include "engine/assets/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/analytics_client.h"
#include "engine/platform/preference_store.h"
#include "engine/tween/tween_system.h"
#include "game/core/effect_indices.h"
#include "game/core/game_manager.h"
#include "game/core/ienumerator_kit.h"
#include "game/core/level_controller.h"
#include "game/core/scene_vocabulary.h"
#include "game/core/string_kit.h"
#include "game/effects/particle_manager.h"
#include "game/ui/fail.h"
#include "game/ui/win.h"

namespace game {
namespace {

// Confetti of a passed level: two bursts in front of the level camera.
struct ConfettiBurst {
  engine::Vec3 localPosition;
  engine::Vec3 euler;
};
// The two bursts mirror each other: the second has the x position and the y and z angles of the
// first with their signs turned.
constexpr ConfettiBurst kConfetti[] = {
    {{-0.5f, -0.408f, 1.124f}, {-45.0f, 100.0f, -78.0f}},
    {{0.5f, -0.408f, 1.124f}, {-45.0f, -100.0f, 78.0f}},
};
constexpr float kConfettiScale = 0.7f;
constexpr float kConfettiSeconds = 3.0f;
// Counted from the pass, as kPanelDelay is, so the confetti starts one second before the win
// panel.
constexpr float kConfettiDelay = 2.0f;
constexpr float kPanelDelay = 3.0f;

constexpr const char* kStartFormat = "===>GAEventLog:Progression_Start:Level{0}";
constexpr const char* kCompleteFormat = "===>GAEventLog:Progression_Complete:Level{0}";
constexpr const char* kFailFormat = "===>GAEventLog:Progression_Fail:Level{0}";

// The format text with the count in place of {0}.
std::string FormatCount(const char* format, int count) {
  std::string text = format;
  const std::size_t at = text.find("{0}");
  // The 3 is the length of "{0}"; a format without it comes back unchanged.
  if (at != std::string::npos) text.replace(at, 3, std::to_string(count));
  return text;
}

}  // namespace

void LevelManager::Describe(engine::ComponentType<LevelManager>& type) {
  type.Field("Levelnum", &LevelManager::Levelnum).Field("TestLevelIndex", &LevelManager::TestLevelIndex);
}

void LevelManager::Start() {
  // GameManager registers in its Awake, and the pointer is used here untested, so one must exist
  // by now. Both handlers are added before SetLevel raises the start event.
  GameManager* gameManager = GameManager::Instance();
  gameManager->failAction.Add(this, &LevelManager::GameFail);
  gameManager->passAction.Add(this, &LevelManager::GamePass);
  SetLevel(GetLevel());
}

int LevelManager::TemplateIndex(int count, int templates) {
  const int remainder = count % templates;  // C++ keeps the sign of the count
  // Templates are numbered from 1, so a remainder of 0 means the last one: with 30 templates,
  // counts 30 and 60 give 30, 31 gives 1 and 45 gives 15.
  return remainder == 0 ? templates : remainder;
}

int LevelManager::GetLevel() {
  Levelnum = engine::PreferenceStore::Current().GetInt(keys::kLevelNumber, 1);
  if (Levelnum < 1) {
    // No template answers a count below 1; such a count can only have been
    // saved by hand or by an older build, and would leave every run empty.
    engine::Log::Warning("the saved level count " + std::to_string(Levelnum) + " (\"" + keys::kLevelNumber +
                         "\") is below 1; playing level 1");
    // Corrected in memory only; the store keeps the old number until the next SaveLevel.
    Levelnum = 1;
  }
  return TemplateIndex(Levelnum, maxlevelnum);
}

int LevelManager::getlevelnum() const { return TemplateIndex(Levelnum, maxlevelnum); }

void LevelManager::SetLevel(int num) {
  const std::string path = StringKit::SpliceStr({paths::kLevelPrefix, std::to_string(num)});
  engine::ContentLibrary* content = engine::ContentLibrary::Current();
  engine::TemplateRef level = content ? content->LoadTemplate(path) : nullptr;
  if (!level) return;  // the library has logged why
  // Instantiated before the start event, so the level's controller has registered itself by the
  // time the start handlers run.
  Level = engine::Instantiate(GetWorld(), *level);
  GALevelStart();
  GameManager::Instance()->GameStart();
}

void LevelManager::SaveLevel(int num) { engine::PreferenceStore::Current().SetInt(keys::kLevelNumber, num); }

void LevelManager::NextLevel() {
  // Kept because Levelnum moves on before the report below. Passing level 30 saves 31, loads
  // template 1 and reports level 30 as complete.
  const int passed = Levelnum;
  // The count stops at the largest int, whose level is then replayed,
  // rather than overflowing to a count no template has.
  Levelnum = passed < std::numeric_limits<int>::max() ? passed + 1 : passed;
  SaveLevel(Levelnum);
  RestartLevel();
  ReportProgression(kCompleteFormat, engine::ProgressionStatus::Complete, passed);
}

void LevelManager::RestartLevel() {
  // Stopped first, while the level's nodes still exist. The call takes no filter, so tweens
  // outside the level end as well.
  engine::Tweens(GetWorld()).KillAll();
  if (Level) GetWorld().Destroy(Level.Get());
  SetLevel(getlevelnum());
}

// Takes a count, not a template index: 35 is saved as 35 and loads template 5.
void LevelManager::jumplevel(int newlevelnum) {
  Levelnum = newlevelnum;
  SaveLevel(newlevelnum);
  RestartLevel();
}

void LevelManager::GameFail() {
  GALevelFail();
  // Started on this manager rather than on the level, because a routine's callback is dropped when
  // its owner's node is destroyed.
  StartRoutine(IEnumeratorKit::CreateIEnumerator_Time(kPanelDelay, [] { Fail::ShowPanel({}); }));
}

void LevelManager::GamePass() {
  StartRoutine(IEnumeratorKit::CreateIEnumerator_Time(kPanelDelay, [] { Win::ShowPanel({}); }));
  StartRoutine(IEnumeratorKit::CreateIEnumerator_Time(kConfettiDelay, [this] {
    ParticleManager* particles = ParticleManager::Instance();
    // Looked up when the delay is over, not at the pass: the level may have been replaced
    // meanwhile, and levelController then refers to the new one or to none.
    if (!particles || !levelController || !levelController->_mainCamara) return;
    engine::Node* camera = &levelController->_mainCamara->GetNode();
    for (const ConfettiBurst& burst : kConfetti) {
      particles->CreateLocalParticleSystem(effects::kConfetti, camera, burst.localPosition,
                                           engine::QuatFromEuler(burst.euler), engine::Vec3(kConfettiScale),
                                           kConfettiSeconds, true);
    }
  }));
}

void LevelManager::GALevelStart() { ReportProgression(kStartFormat, engine::ProgressionStatus::Start, Levelnum); }

// Reports the current count, so it fits only before Levelnum advances; NextLevel passes its kept
// number to ReportProgression instead.
void LevelManager::GALevelComplete() {
  ReportProgression(kCompleteFormat, engine::ProgressionStatus::Complete, Levelnum);
}

void LevelManager::GALevelFail() { ReportProgression(kFailFormat, engine::ProgressionStatus::Fail, Levelnum); }

void LevelManager::ReportProgression(const char* format, engine::ProgressionStatus status, int count) {
  engine::Log::Info(FormatCount(format, count));
  engine::AnalyticsClient::Current().AddProgressionEvent(status, "Level_" + std::to_string(count), "LevelProgress");
}

}  // namespace game

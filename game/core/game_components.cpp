#include "game/core/game_components.h"

#include "game/aiming/people_controller.h"
#include "game/aiming/sickle_manager.h"
#include "game/aiming/weapon_control.h"
#include "game/core/game_manager.h"
#include "game/core/level_controller.h"
#include "game/core/level_manager.h"
#include "game/core/my_script.h"
#include "game/effects/particle_manager.h"
#include "game/ui/fail.h"
#include "game/ui/main_panel.h"
#include "game/ui/panel_framework/ui_manager.h"
#include "game/ui/win.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameManager>("GameManager");
  registry.Register<LevelManager>("LevelManager");
  registry.Register<LevelController>("LevelController");
  registry.Register<MyScript>("MyScript");
  registry.Register<ParticleManager>("ParticleManager");
  registry.Register<SickleManager>("SickleManager");
  registry.Register<PeopleController>("PeopleController");
  registry.Register<weaponControl>("weaponControl");
  registry.Register<UIManager>("UIManager");
  registry.Register<UIPanelIgnoreComponent>("UIPanelIgnoreComponent");
  registry.Register<UIPanelScriptNameSet>("UIPanelScriptNameSet");
  registry.Register<MainPanel>("MainPanel");
  registry.Register<Win>("Win");
  registry.Register<Fail>("Fail");
}

}  // namespace game

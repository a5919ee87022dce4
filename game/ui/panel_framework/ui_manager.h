// Finds every panel below the user-interface root once and registers it
// under its own class, so that any code reaches a panel by its class alone.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/ui/panel_framework/ui_panel.h"

namespace game {

class UIManager : public engine::Component {
 public:
  static void Describe(engine::ComponentType<UIManager>& type);

  void Awake() override { Init(); }

  // The panel registered for class T. A class with no registered panel
  // throws std::out_of_range naming it: a set-up error of the scene.
  template <typename T>
  static T& GetPanel() {
    UIManager* manager = Instance();
    if (!manager) throw std::out_of_range("no UIManager on an active node of the scene");
    auto it = manager->_panelDict.find(std::type_index(typeid(T)));
    if (it == manager->_panelDict.end() || !it->second) {
      throw std::out_of_range("no panel of class " + ClassName(typeid(T)) + " is registered");
    }
    return static_cast<T&>(*it->second.Get());
  }
  template <typename T>
  static void ShowPanel() {
    GetPanel<T>().Show({});
  }
  template <typename T>
  static void HidePanel() {
    GetPanel<T>().Hide({});
  }

 private:
  // The manager in use: when none is set (or it was destroyed), the one on
  // an active node of the scene, registering its panels now.
  static UIManager* Instance();
  UIManager* Init();
  static std::string ClassName(const std::type_info& type);

  std::vector<engine::Ref<UIPanel>> _panels;
  std::map<std::type_index, engine::Ref<UIPanel>> _panelDict;
  static inline engine::Ref<UIManager> _instance;
};

// Markers that may sit on nodes of a panel; nothing reads them at run time.
class UIPanelIgnoreComponent : public engine::Component {};

class UIPanelScriptNameSet : public engine::Component {
 public:
  static void Describe(engine::ComponentType<UIPanelScriptNameSet>& type);
  std::string scriptName;
};

}  // namespace game

/*
 * Builds the class-to-panel lookup the first time a manager is needed, be it through Awake or an
 * earlier GetPanel call. Both ways meet in Init, which sets the shared _instance and registers the
 * panels; later calls return that instance for as long as it lives.
 */
#include "game/ui/panel_framework/ui_manager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/assets/field_codecs.h"
#include "engine/core/world.h"

namespace game {

void UIManager::Describe(engine::ComponentType<UIManager>& /*type*/) {}

void UIPanelScriptNameSet::Describe(engine::ComponentType<UIPanelScriptNameSet>& type) {
  type.Field("scriptName", &UIPanelScriptNameSet::scriptName);
}

UIManager* UIManager::Instance() {
  if (_instance) return _instance.Get();
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  for (engine::Node* root : world->RootNodes()) {
    if (auto* manager = root->GetComponentInChildren<UIManager>()) return manager->Init();
  }
  return nullptr;
}

UIManager* UIManager::Init() {
  if (_instance) return _instance.Get();
  _instance = this;
  _panels.clear();
  for (UIPanel* panel : GetNode().GetComponentsInChildren<UIPanel>(true)) _panels.emplace_back(panel);
  _panelDict.clear();
  for (const auto& panel : _panels) {
    // typeid on a reference to a polymorphic object yields its dynamic class, so a MainPanel is
    // filed under MainPanel, not UIPanel. A second panel of the same class replaces the first.
    const UIPanel& shown = *panel.Get();
    if (panel->addToUIManager) _panelDict[std::type_index(typeid(shown))] = panel;
    panel->isShowIng = panel->GetNode().ActiveInHierarchy();
  }
  return this;
}

std::string UIManager::ClassName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : type.name();
}

}  // namespace game

/*
 * Shows and hides a panel through its node's active state, updating the stored state before the
 * virtual LShow or LHide runs. Hiding ends in the hide callback with the stored argument. The base
 * LShow calls no callback, so a panel class that wants the show callback has to call
 * InvokeShowAction itself.
 */
#include "game/ui/panel_framework/ui_panel.h"

#include <string>

#include "engine/assets/field_codecs.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

namespace game {

void UIPanel::Describe(engine::ComponentType<UIPanel>& type) {
  type.Field("addToUIManager", &UIPanel::addToUIManager);
}

void UIPanel::Awake() { panelRect = GetNode().GetComponent<engine::RectTransform>(); }

engine::Button* UIPanel::RequireButton(engine::Node* holder, std::string_view holderName, std::string_view path) {
  engine::Node* node = holder ? holder->Find(path) : nullptr;
  engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
  if (!button) {
    const std::string where = path.empty() ? std::string(holderName)
                                           : "\"" + std::string(path) + "\" under " + std::string(holderName);
    ReportMissing("no Button on " + where);
  }
  return button;
}

void UIPanel::ReportMissing(std::string_view what) const {
  engine::Log::Error("panel \"" + GetNode().Name() + "\": " + std::string(what));
}

UIPanel& UIPanel::Show(const PanelArgs& args) {
  // An empty list leaves the arguments of an earlier showing in place.
  if (!args.empty()) Args = args;
  isShowIng = true;
  // Callbacks last for one showing. They are cleared before LShow, and one chained on the returned
  // panel is set only after LShow has run.
  onPanelShow_ = nullptr;
  onPanelHide_ = nullptr;
  LShow();
  return *this;
}

UIPanel& UIPanel::Hide(const PanelArg& arg) {
  hideArg = arg;
  isShowIng = false;
  LHide();
  return *this;
}

UIPanel& UIPanel::OnPanelShow(std::function<void()> action) {
  onPanelShow_ = std::move(action);
  return *this;
}

UIPanel& UIPanel::OnPanelHide(std::function<void(const PanelArg&)> action) {
  onPanelHide_ = std::move(action);
  return *this;
}

void UIPanel::InvokeShowAction() {
  if (onPanelShow_) onPanelShow_();
}

void UIPanel::InvokeHideAction() {
  if (onPanelHide_) onPanelHide_(hideArg);
}

void UIPanel::LShow() { GetNode().SetActive(true); }

void UIPanel::LHide() {
  // Deactivated first, so the callback runs with the node already switched off.
  GetNode().SetActive(false);
  InvokeHideAction();
}

}  // namespace game

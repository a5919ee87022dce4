#include "game/ui/panel_framework/ui_panel.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"

namespace game {

void UIPanel::Describe(engine::ComponentType<UIPanel>& type) {
  type.Field("addToUIManager", &UIPanel::addToUIManager);
}

UIPanel& UIPanel::Show(const PanelArgs& args) {
  if (!args.empty()) Args = args;
  isShowIng = true;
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
  GetNode().SetActive(false);
  InvokeHideAction();
}

}  // namespace game

// The base of every panel: a node under the user-interface root that is
// shown by activating it and hidden by deactivating it.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

// An untyped value: a reference to any object, or none.
using PanelArg = std::any;
using PanelArgs = std::vector<PanelArg>;

class UIPanel : public engine::Component {
 public:
  static void Describe(engine::ComponentType<UIPanel>& type);

  // Shows the panel: keeps `args` when it holds any, clears both callbacks,
  // then LShow. Callbacks for this showing are set on the returned panel.
  UIPanel& Show(const PanelArgs& args);
  // Hides the panel: stores `arg`, then LHide (which calls the hide callback).
  UIPanel& Hide(const PanelArg& arg);
  UIPanel& OnPanelShow(std::function<void()> action);
  UIPanel& OnPanelHide(std::function<void(const PanelArg&)> action);

  const std::function<void(const PanelArg&)>& GetOnPanelHideAction() const { return onPanelHide_; }
  const std::function<void()>& GetOnPanelShowAction() const { return onPanelShow_; }

  // Whether the panel counts as shown; set by Show, Hide and registration.
  bool isShowIng = true;
  // Whether the user-interface manager registers this panel.
  bool addToUIManager = true;

 protected:
  void InvokeShowAction();
  void InvokeHideAction();
  // Base: activates the panel's node.
  virtual void LShow();
  // Base: deactivates the panel's node, then InvokeHideAction.
  virtual void LHide();
  // Base: nothing. Panel classes add their click handlers here.
  virtual void BindButtonEvent() {}

  PanelArgs Args;
  PanelArg hideArg;

 private:
  std::function<void(const PanelArg&)> onPanelHide_;
  std::function<void()> onPanelShow_;
};

// Marker of the components classes, which name a panel's controls.
class IUIPanelComponents {
 public:
  virtual ~IUIPanelComponents() = default;
};

}  // namespace game

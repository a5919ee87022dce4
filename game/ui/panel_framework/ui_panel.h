// The base of every panel: a node under the user-interface root that is
// shown by activating it and hidden by deactivating it.
#pragma once

#include <any>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace game {

// An untyped value: a reference to any object, or none.
using PanelArg = std::any;
using PanelArgs = std::vector<PanelArg>;

class UIPanel : public engine::Component {
 public:
  static void Describe(engine::ComponentType<UIPanel>& type);

  // The creation step: takes the node's own UI rectangle. Panel classes
  // that extend it call this first.
  void Awake() override;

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
  // The panel node's own UI rectangle, taken on creation.
  engine::Ref<engine::RectTransform> panelRect;

 protected:
  void InvokeShowAction();
  void InvokeHideAction();
  // Base: activates the panel's node.
  virtual void LShow();
  // Base: deactivates the panel's node, then InvokeHideAction.
  virtual void LHide();
  // Base: nothing. Panel classes add their click handlers here.
  virtual void BindButtonEvent() {}

  // The components pattern: the T component of the node at `path` below
  // the panel ("Btn/RETRY"), looked up when `cache` is empty or destroyed
  // and kept there; null when the node or its component is missing.
  template <typename T>
  T* ResolveControl(engine::Ref<T>& cache, std::string_view path) {
    if (!cache) {
      engine::Node* node = GetNode().Find(path);
      cache = node ? node->GetComponent<T>() : nullptr;
    }
    return cache.Get();
  }
  // The button of the node at `path` below `holder`; when there is none, an
  // error naming the panel and the path is logged and null returned.
  engine::Button* RequireButton(engine::Node* holder, std::string_view holderName, std::string_view path);
  // Logs one error about a part of the scene this panel needs.
  void ReportMissing(std::string_view what) const;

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

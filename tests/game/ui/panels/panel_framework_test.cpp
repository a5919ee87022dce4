// The panel framework on scenes built in code: registration by class, the
// show and hide contract with its callbacks, and controls found by path.
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/ui/panel_framework/panel_shortcuts.h"
#include "game/ui/panel_framework/ui_manager.h"
#include "game/ui/panel_framework/ui_panel.h"

namespace game {
namespace {

// A panel class that lets the tests read what panels keep to themselves.
class ProbePanel : public UIPanel, public PanelShortcuts<ProbePanel> {
 public:
  // The reference points at the panel's stored array, so a read after another Show sees whatever
  // that Show left there.
  const PanelArgs& ShownArgs() const { return Args; }
  // The path starts below the panel's own node: a child "Box", then its child "Caption". The
  // cached reference goes in along with the path, so a found control can be kept between calls.
  engine::Text* CaptionText() { return ResolveControl(_captionText, "Box/Caption"); }

 private:
  engine::Ref<engine::Text> _captionText;
};

// A second class lets a test register or miss one class independently of ProbePanel, since panels
// are looked up by class.
class OtherPanel : public UIPanel, public PanelShortcuts<OtherPanel> {};

class PanelFrameworkTest : public ::testing::Test {
 protected:
  engine::Node* Root() { return root; }
  // A new node under `parent` carrying a panel of class P.
  template <typename P>
  P* AddPanel(engine::Node* parent, const std::string& name) {
    return world.CreateNode(name, parent)->AddComponent<P>();
  }
  // Tests add their panels before calling this, because the manager registers what already stands
  // below the root.
  void AddManager() { root->AddComponent<UIManager>(); }

  engine::World world;
  // Members are initialised in the order they are declared, so the world must stay above this
  // line, which already calls it.
  engine::Node* root = world.CreateNode("UI");
};

TEST_F(PanelFrameworkTest, HideCallbackSetBeforeShowIsLostAndOneSetAfterRunsOnceHiddenWithTheHideValue) {
  ProbePanel* panel = AddPanel<ProbePanel>(root, "Probe");
  AddManager();
  std::vector<std::string> heard;
  // Show clears the callbacks, so this one is gone by the time the panel hides.
  panel->OnPanelHide([&heard](const PanelArg&) { heard.push_back("early"); });
  // The callback reads the node's state while it runs. Hearing "inactive" therefore proves that
  // the node is switched off before the callback is called.
  ProbePanel::ShowPanel({}).OnPanelHide([&heard, panel](const PanelArg& arg) {
    heard.push_back(std::string(panel->GetNode().ActiveSelf() ? "active " : "inactive ") +
                    std::any_cast<std::string>(arg));
  });
  // The value must be a real std::string. A bare literal would be held as const char*, and the
  // any_cast in the callback would throw.
  ProbePanel::HidePanel(std::string("closed"));
  EXPECT_EQ(heard, (std::vector<std::string>{"inactive closed"}));
  EXPECT_FALSE(panel->isShowIng);
}

TEST_F(PanelFrameworkTest, HidingTwiceCallsTheHideCallbackTwice) {
  ProbePanel* panel = AddPanel<ProbePanel>(root, "Probe");
  AddManager();
  int calls = 0;
  panel->Show({}).OnPanelHide([&calls](const PanelArg&) { ++calls; });
  panel->Hide({});
  // The panel is already hidden here. Hide neither returns early nor drops the callback, so the
  // count still rises.
  panel->Hide({});
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(panel->GetNode().ActiveSelf());
}

TEST_F(PanelFrameworkTest, ShowClearsBothCallbacksAndOnlyANonEmptyArrayReplacesTheArgs) {
  ProbePanel* panel = AddPanel<ProbePanel>(root, "Probe");
  // No manager exists in this test, as Show works on the panel itself without any registration.
  panel->Show({1, 2});
  panel->OnPanelShow([] {}).OnPanelHide([](const PanelArg&) {});
  // An empty array leaves the stored args alone, so {1, 2} is still there with size 2, while both
  // callbacks are cleared all the same.
  panel->Show({});
  EXPECT_FALSE(panel->GetOnPanelShowAction());
  EXPECT_FALSE(panel->GetOnPanelHideAction());
  ASSERT_EQ(panel->ShownArgs().size(), 2u);
  EXPECT_EQ(std::any_cast<int>(panel->ShownArgs()[1]), 2);
  // The new array replaces the old one rather than adding to it, hence size 1 and not 3.
  panel->Show({std::string("new")});
  ASSERT_EQ(panel->ShownArgs().size(), 1u);
  EXPECT_EQ(std::any_cast<std::string>(panel->ShownArgs()[0]), "new");
}

TEST_F(PanelFrameworkTest, TheLaterPanelOfAClassInDepthFirstOrderIsTheRegisteredOne) {
  // Depth first, the order is Group, Deep, Later, so Later registers last and wins. Going level by
  // level would visit Deep last and make it the registered one.
  engine::Node* group = world.CreateNode("Group", root);
  AddPanel<ProbePanel>(group, "Deep");
  ProbePanel* later = AddPanel<ProbePanel>(root, "Later");
  AddManager();
  EXPECT_EQ(&ProbePanel::Panel(), later);
}

TEST_F(PanelFrameworkTest, UnregisteredPanelsCannotBeFoundButStillGetTheirShownState) {
  ProbePanel* hidden = AddPanel<ProbePanel>(root, "Hidden");
  // The flag has to be cleared before the manager is added, because registration reads it then.
  hidden->addToUIManager = false;
  engine::Node* closed = world.CreateNode("Closed", root);
  closed->SetActive(false);
  // The panel's own node is active and only its parent is closed. It is registered all the same,
  // but does not count as showing.
  OtherPanel* inside = AddPanel<OtherPanel>(closed, "Inside");
  AddManager();
  EXPECT_THROW(ProbePanel::Panel(), std::out_of_range);
  // The lookup goes by the exact class. OtherPanel derives from UIPanel and is registered, yet
  // asking for the base class finds nothing.
  EXPECT_THROW(UIManager::GetPanel<UIPanel>(), std::out_of_range);
  EXPECT_TRUE(hidden->isShowIng);
  EXPECT_EQ(&OtherPanel::Panel(), inside);
  EXPECT_FALSE(inside->isShowIng);
}

TEST_F(PanelFrameworkTest, LookupBeforeTheManagersCreationRegistersThenAndItsCreationChangesNothing) {
  // Construction mode holds back the manager's creation step until EndConstruction, which leaves
  // room for a lookup that comes first.
  world.BeginConstruction();
  ProbePanel* first = AddPanel<ProbePanel>(root, "First");
  AddManager();
  // This first lookup is what triggers the registration, so it sees only the panels present now.
  EXPECT_EQ(&ProbePanel::Panel(), first);
  AddPanel<OtherPanel>(root, "AddedLater");
  // The manager's creation runs here and does not scan again, so the OtherPanel added after the
  // first lookup stays unknown.
  world.EndConstruction(root);
  EXPECT_EQ(&ProbePanel::Panel(), first);
  EXPECT_THROW(OtherPanel::Panel(), std::out_of_range);
}

TEST_F(PanelFrameworkTest, ControlsAreFoundByPathOnceAndFoundAgainWhenDestroyed) {
  ProbePanel* panel = AddPanel<ProbePanel>(root, "Probe");
  engine::Node* box = world.CreateNode("Box", &panel->GetNode());
  engine::Text* caption = world.CreateNode("Caption", box)->AddComponent<engine::Text>();
  EXPECT_EQ(panel->CaptionText(), caption);
  // Only the Text goes and its node stays, so the same path leads to the replacement added below.
  world.Destroy(caption);
  world.Tick(1.0f / 60.0f);
  engine::Text* replacement = box->Find("Caption")->AddComponent<engine::Text>();
  EXPECT_EQ(panel->CaptionText(), replacement);
  // The path no longer leads anywhere after the rename, so a fresh lookup could not return the
  // replacement.
  box->Find("Caption")->SetName("Renamed");
  EXPECT_EQ(panel->CaptionText(), replacement);  // cached: not looked up again
}

TEST_F(PanelFrameworkTest, PanelTakesItsOwnRectangleOnCreation) {
  engine::Node* node = world.CreateNode("Probe", root);
  // The rectangle is added before the panel because the panel picks it up at its own creation.
  auto* rect = node->AddComponent<engine::RectTransform>();
  auto* panel = node->AddComponent<ProbePanel>();
  EXPECT_EQ(panel->panelRect.Get(), rect);
}

}  // namespace
}  // namespace game

/*
 * Pins down when a World calls the hooks of its components. Most tests attach a Recorder, which
 * writes each hook to a list shared through a global pointer, then tick the world and compare the
 * whole list, so a missing, extra or misplaced call fails. Others look at references, the node
 * tree or a step counter instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {
namespace {

// Points at the running test's list, and is null between tests.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public Component {
 public:
  explicit Recorder(std::string id = "r") : id_(std::move(id)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    // The world is destroyed after TearDown has cleared the pointer, so a hook that fires that
    // late must find null and be ignored.
    if (g_calls) g_calls->push_back(id_ + "." + hook);
  }
  std::string id_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  std::vector<std::string> calls;
  World world;
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtAttachStartBeforeFirstUpdate) {
  Node* node = world.CreateNode("n");
  node->AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  world.Tick(1.0f / 60.0f);
  world.Tick(1.0f / 60.0f);
  // Attaching runs Awake and OnEnable at once, but Start waits for the first tick and does not
  // come again in the second.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));
}

TEST_F(LifecycleTest, InactiveNodeWaitsForActivation) {
  Node* parent = world.CreateNode("parent");
  parent->SetActive(false);
  Node* child = world.CreateNode("child", parent);
  // The child's own flag is on, but its inactive parent holds back even Awake. Activating the
  // parent then runs the hooks at once, without a tick.
  child->AddComponent<Recorder>();
  world.Tick(0.1f);
  EXPECT_TRUE(calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(calls.back(), "r.OnDisable");
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
}

TEST_F(LifecycleTest, ConstructionDefersHooksUntilItEnds) {
  world.BeginConstruction();
  Node* root = world.CreateNode("root");
  root->AddComponent<Recorder>("a");
  Node* child = world.CreateNode("child", root);
  child->AddComponent<Recorder>("b");
  EXPECT_TRUE(calls.empty());
  // Ending construction wakes the tree from the root down, and each component gets both its hooks
  // before the next one gets any.
  world.EndConstruction(root);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotUpdated) {
  Node* node = world.CreateNode("n");
  world.BeginConstruction();
  auto* recorder = node->AddComponent<Recorder>();
  // Disabling during construction comes before waking, so OnEnable is held back while Awake still
  // runs. Start is held back too, until the first tick after enabling.
  recorder->SetEnabled(false);
  world.EndConstruction(node);
  world.Tick(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake"}));
  recorder->SetEnabled(true);
  world.Tick(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  Node* node = world.CreateNode("n");
  auto* recorder = node->AddComponent<Recorder>();
  Ref<Node> nodeRef = node;
  Ref<Recorder> recorderRef = recorder;
  world.Destroy(node);
  // Until the frame ends the node still exists and is only marked, so references to it hold.
  EXPECT_TRUE(nodeRef);
  EXPECT_TRUE(node->IsPendingDestroy());
  world.Tick(0.1f);
  EXPECT_FALSE(nodeRef);
  EXPECT_FALSE(recorderRef);
  // Neither Start nor Update appears: a component already marked for destruction is not started by
  // the tick that removes it.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsNode) {
  Node* node = world.CreateNode("n");
  auto* recorder = node->AddComponent<Recorder>();
  world.Destroy(recorder);
  world.Tick(0.1f);
  EXPECT_EQ(node->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(Ref<Node>(node));
}

TEST_F(LifecycleTest, ChildrenOfADestroyedNodeGoWithIt) {
  Node* parent = world.CreateNode("parent");
  // A Ref turns false once its object is deleted, whereas a plain pointer could not be tested
  // after the tick.
  Ref<Node> child = world.CreateNode("child", parent);
  world.Destroy(parent);
  world.Tick(0.1f);
  EXPECT_FALSE(child);
  EXPECT_TRUE(world.RootNodes().empty());
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  struct Counter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* counter = world.CreateNode("n")->AddComponent<Counter>();
  for (int i = 0; i < 60; ++i) world.Tick(1.0f / 60.0f);
  // Sixty ticks add up to one second, which at the world's default step makes 50 steps of 0.02 s,
  // not one per tick.
  EXPECT_EQ(counter->steps, 50);
  world.GetTime().timeScale = 0.0f;
  // At time scale 0 another second of ticks adds no scaled time, so the count stays at 50.
  for (int i = 0; i < 60; ++i) world.Tick(1.0f / 60.0f);
  EXPECT_EQ(counter->steps, 50);
}

// Components of classes that leave some per-frame hooks alone, one made in
// the middle of a walk: the frame's walks keep Awake order, Start comes
// before a component's first step or update, and a component made during
// a walk waits for the next one.
TEST_F(LifecycleTest, FrameWalksKeepAwakeOrderWhateverHooksAClassHas) {
  struct Stepper : Component {
    void Start() override { g_calls->push_back("stepper.Start"); }
    void FixedUpdate() override { g_calls->push_back("stepper.FixedUpdate"); }
  };
  struct Late : Component {
    void LateUpdate() override { g_calls->push_back("late.LateUpdate"); }
  };
  struct Maker : Component {
    void Update() override {
      g_calls->push_back("maker.Update");
      // Made only once, or the second frame would add another. Awake and OnEnable run inside
      // AddComponent, so they are recorded right after "maker.Update".
      if (!made) made = GetNode().AddComponent<Recorder>("made");
    }
    Recorder* made = nullptr;
  };
  Node* node = world.CreateNode("n");
  node->AddComponent<Recorder>("first");
  node->AddComponent<Stepper>();
  node->AddComponent<Maker>();
  node->AddComponent<Late>();
  // Drops the Awake and OnEnable calls recorded while attaching, leaving only what the frames do.
  calls.clear();
  // With the step as long as the frame, each tick runs exactly one fixed step, which keeps the
  // expected list predictable.
  world.GetTime().fixedDeltaTime = 1.0f / 60.0f;
  for (int frame = 0; frame < 2; ++frame) world.Tick(1.0f / 60.0f);
  // Maker and Late record no Start, so only two starts show in frame 1. "made" awoke last, so in
  // frame 2 it starts after the stepper's step and updates after the maker.
  EXPECT_EQ(calls, (std::vector<std::string>{
                       // frame 1: the step starts every component, in Awake order
                       "first.Start", "stepper.Start", "stepper.FixedUpdate", "first.Update", "maker.Update",
                       "made.Awake", "made.OnEnable", "late.LateUpdate",
                       // frame 2: the component made last frame starts and updates last
                       "stepper.FixedUpdate", "made.Start", "first.Update", "maker.Update", "made.Update",
                       "late.LateUpdate"}));
}

}  // namespace
}  // namespace engine

/*
 * Runs the life cycle of nodes and components and the phases of a frame. Nodes are owned as a tree
 * under a hidden root, while behaviours_ points at the awoken components in Awake order and the
 * per-walk lists are filtered from it once marked stale. Destroy only marks and queues;
 * FlushDestroys, last in Tick, runs the final hooks and deletes, so a hook can destroy its own
 * component while a walk is using it.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/component.h"

namespace engine {
namespace {

World* g_currentWorld = nullptr;

// A slow frame never runs more physics steps than this; the rest of the
// time is dropped, so a stall cannot snowball.
constexpr int kMaxPhysicsStepsPerFrame = 8;
// Lets a step run when rounding leaves the accumulator a hair short; the tiny negative rest
// carries over to the next frame.
constexpr double kStepTolerance = 1e-9;

void CollectDepthFirst(Node& node, std::vector<Node*>& out) {
  out.push_back(&node);
  for (int i = 0; i < node.ChildCount(); ++i) CollectDepthFirst(*node.Child(i), out);
}

}  // namespace

// New nodes copy their parent's active state, so the root has to be active for anything below it
// to run.
World::World() : root_(new Node(*this, "<scene root>")) {
  root_->activeInHierarchy_ = true;
  g_currentWorld = this;
}

// Systems shut down while the nodes still exist, then every OnDisable runs before the first
// OnDestroy. behaviours_ and the routines are emptied before root_ frees the components they refer
// to.
World::~World() {
  for (auto& system : systems_) system->Shutdown();
  std::vector<Node*> all;
  for (Node* node : RootNodes()) CollectDepthFirst(*node, all);
  for (Node* node : all) {
    for (const auto& c : node->components_) DeactivateComponent(*c);
  }
  for (Node* node : all) CallOnDestroy(*node);
  behaviours_.clear();
  hookListsStale_ = true;
  routines_.Clear();
  root_.reset();
  if (g_currentWorld == this) g_currentWorld = nullptr;
}

World* World::Current() { return g_currentWorld; }

Node* World::CreateNode(std::string name, Node* parent) {
  Node* target = parent ? parent : root_.get();
  auto node = std::unique_ptr<Node>(new Node(*this, std::move(name)));
  Node* raw = node.get();
  NoteStructureChanged();
  raw->parent_ = target;
  raw->activeInHierarchy_ = target->activeInHierarchy_;
  target->children_.push_back(std::move(node));
  return raw;
}

std::vector<Node*> World::RootNodes() const {
  std::vector<Node*> nodes;
  for (const auto& child : root_->children_) nodes.push_back(child.get());
  return nodes;
}

Node* World::FindNode(std::string_view path) const { return root_->Find(path); }

void World::Destroy(Object* object) {
  if (!object || object->pendingDestroy_) return;
  NoteStructureChanged();
  if (auto* node = dynamic_cast<Node*>(object)) {
    std::vector<Node*> subtree;
    CollectDepthFirst(*node, subtree);
    // Marking the whole subtree stops its hooks at once, through Runs, and makes a later Destroy
    // of a node inside it a no-op. Only the object passed in is queued.
    for (Node* n : subtree) n->pendingDestroy_ = true;
  } else {
    object->pendingDestroy_ = true;
  }
  pendingDestroy_.emplace_back(object);
}

void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction(Node* root) {
  if (constructionDepth_ > 0) --constructionDepth_;
  // Constructions nest: closing an inner one activates nothing, and the outermost close activates
  // only what lies under its own root.
  if (constructionDepth_ > 0 || !root) return;
  std::vector<Node*> nodes;
  CollectDepthFirst(*root, nodes);
  for (Node* node : nodes) {
    if (!node->activeInHierarchy_) continue;
    // Index loop: Awake may add components to its own node.
    for (std::size_t i = 0; i < node->components_.size(); ++i) ActivateComponent(*node->components_[i]);
  }
}

void World::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

// --- Hook dispatch --------------------------------------------------------

void World::OnComponentAttached(Component& component) {
  NoteStructureChanged();
  ActivateComponent(component);
}

void World::OnComponentEnabledChanged(Component& component) {
  NoteStructureChanged();
  if (component.enabled_) {
    ActivateComponent(component);
  } else {
    DeactivateComponent(component);
  }
}

void World::OnActivationChanged(Node& node, bool becameActive) {
  NoteStructureChanged();
  for (std::size_t i = 0; i < node.components_.size(); ++i) {
    Component& component = *node.components_[i];
    if (becameActive) {
      ActivateComponent(component);
    } else {
      // OnComponentEnabledChanged has no such call and the runner does not look at enabled_, so
      // disabling a component there leaves its routines running.
      routines_.StopAll(component);
      DeactivateComponent(component);
    }
  }
}

void World::ActivateComponent(Component& component) {
  if (constructionDepth_ > 0 || !component.node_->activeInHierarchy_) return;
  if (!component.awoken_) {
    // Set before the call, so a change of state made inside Awake cannot run Awake a second time.
    component.awoken_ = true;
    behaviours_.push_back(&component);
    hookListsStale_ = true;
    component.Awake();
  }
  // Checked afresh because Awake may have disabled the component or deactivated its node. A
  // disabled component still gets Awake, but no OnEnable.
  if (component.enabled_ && component.node_->activeInHierarchy_ && !component.onEnableCalled_) {
    component.onEnableCalled_ = true;
    component.OnEnable();
  }
}

void World::DeactivateComponent(Component& component) {
  // Pairs each OnDisable with an earlier OnEnable, so repeated calls do nothing.
  if (!component.onEnableCalled_) return;
  component.onEnableCalled_ = false;
  component.OnDisable();
}

// --- Frame ----------------------------------------------------------------

bool World::Runs(const Component& c) {
  return c.enabled_ && c.node_->activeInHierarchy_ && !c.pendingDestroy_ && !c.node_->pendingDestroy_;
}

void World::RefreshHookLists() {
  if (!hookListsStale_) return;
  hookListsStale_ = false;
  unstarted_.clear();
  fixedUpdaters_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  for (Component* c : behaviours_) {
    const bool started = c->started_;
    if (!started) unstarted_.push_back(c);
    // Components not yet started are listed even without the hook, because RunFixedSteps calls
    // Start on them before the physics step.
    if (!started || !(c->hooksLeftAlone_ & Component::kFixedUpdateHook)) fixedUpdaters_.push_back(c);
    if (!(c->hooksLeftAlone_ & Component::kUpdateHook)) updaters_.push_back(c);
    if (!(c->hooksLeftAlone_ & Component::kLateUpdateHook)) lateUpdaters_.push_back(c);
  }
}

void World::Tick(float frameSeconds) {
  g_currentWorld = this;
  time_.unscaledDeltaTime = frameSeconds;
  time_.unscaledTime += frameSeconds;
  // Worked out once per frame, so a timeScale changed by a hook takes effect from the next Tick.
  time_.deltaTime = frameSeconds * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  if (inputSource_) {
    inputSource_->Sample(input_, time_.unscaledTime);
  } else {
    BeginInputFrame(input_);
  }
  RunFixedSteps();
  RunStartAndUpdate();
  routines_.ResumeTimed(time_);
  for (auto& system : systems_) system->AdvanceTweens(time_.deltaTime, time_.unscaledDeltaTime);
  RunLateUpdate();
  for (auto& system : systems_) system->Render();
  for (auto& system : systems_) system->HitTestPointer(input_);
  routines_.ResumeEndOfFrame(time_);
  for (auto& system : systems_) system->EndOfFrame();
  FlushDestroys();
}

void World::RunFixedSteps() {
  const double step = time_.fixedDeltaTime;
  if (step <= 0.0) return;
  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  // With a 0.02 s step, a 0.05 s frame runs two steps and carries 0.01 s over. A 0.3 s frame runs
  // eight, and the remaining 0.14 s is dropped.
  while (fixedAccumulator_ + kStepTolerance >= step) {
    if (steps == kMaxPhysicsStepsPerFrame) {
      fixedAccumulator_ = 0.0;
      break;
    }
    fixedAccumulator_ -= step;
    ++steps;
    // Refreshed for each step, so a component awoken in one step joins the next.
    RefreshHookLists();
    const std::size_t count = fixedUpdaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component& c = *fixedUpdaters_[i];
      if (!Runs(c)) continue;
      if (!c.started_) {
        c.started_ = true;
        hookListsStale_ = true;
        c.Start();
        // Start may have disabled or destroyed the component, and one without the hook was listed
        // only to be started.
        if (!Runs(c) || (c.hooksLeftAlone_ & Component::kFixedUpdateHook)) continue;
      }
      c.FixedUpdate();
    }
    routines_.ResumeFixedUpdate(time_);
    for (auto& system : systems_) system->SimulatePhysicsStep(time_.fixedDeltaTime);
    for (auto& system : systems_) system->DeliverPhysicsEvents();
  }
}

void World::RunStartAndUpdate() {
  RefreshHookLists();
  // Both walks cover the components awoken before the first began.
  const std::size_t awoken = behaviours_.size();
  const std::size_t unstarted = unstarted_.size();
  for (std::size_t i = 0; i < unstarted; ++i) {
    Component& c = *unstarted_[i];
    if (Runs(c) && !c.started_) {
      c.started_ = true;
      hookListsStale_ = true;
      c.Start();
    }
  }
  // If a Start ran, updaters_ may be out of date, so the walk falls back to behaviours_, cut at
  // awoken to leave out components awoken meanwhile. The checks in the loop then do the filtering.
  const std::vector<Component*>& updaters = hookListsStale_ ? behaviours_ : updaters_;
  const std::size_t count = hookListsStale_ ? awoken : updaters_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component& c = *updaters[i];
    if (Runs(c) && c.started_ && !(c.hooksLeftAlone_ & Component::kUpdateHook)) c.Update();
  }
}

void World::RunLateUpdate() {
  RefreshHookLists();
  const std::size_t count = lateUpdaters_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component& c = *lateUpdaters_[i];
    // A component awoken during Update is listed by now but not started, so it waits for a later
    // frame.
    if (Runs(c) && c.started_) c.LateUpdate();
  }
}

// --- Destruction ----------------------------------------------------------

void World::CallOnDestroy(Node& node) {
  for (const auto& c : node.components_) {
    if (c->awoken_) c->OnDestroy();
  }
}

void World::FlushDestroys() {
  // OnDestroy may destroy more; go round until nothing is left.
  while (!pendingDestroy_.empty()) {
    NoteStructureChanged();
    std::vector<Ref<Object>> batch;
    // Objects destroyed by the hooks below gather in the emptied queue and go in the next round.
    batch.swap(pendingDestroy_);

    std::vector<Node*> nodes;
    std::vector<Component*> components;
    for (const Ref<Object>& ref : batch) {
      Object* object = ref.Get();
      if (!object) continue;
      if (auto* node = dynamic_cast<Node*>(object)) {
        // A node whose ancestor is also going is deleted with it.
        bool underDoomed = false;
        // If a child and then its parent were destroyed, both are queued, but only the parent is
        // kept here; the child goes with its subtree.
        for (Node* p = node->parent_; p; p = p->parent_) underDoomed = underDoomed || p->pendingDestroy_;
        if (!underDoomed) nodes.push_back(node);
      } else if (auto* component = dynamic_cast<Component*>(object)) {
        components.push_back(component);
      }
    }

    std::unordered_set<const Component*> doomed;
    std::vector<Node*> subtree;
    for (Node* node : nodes) CollectDepthFirst(*node, subtree);
    for (Node* n : subtree) {
      for (const auto& c : n->components_) doomed.insert(c.get());
    }
    for (Component* c : components) {
      if (!c->node_->pendingDestroy_) doomed.insert(c);
    }

    // All OnDisable calls of the batch come before its first OnDestroy, and nothing is freed until
    // both passes are over.
    for (Node* n : subtree) {
      for (const auto& c : n->components_) DeactivateComponent(*c);
    }
    for (Component* c : components) {
      if (!c->node_->pendingDestroy_) DeactivateComponent(*c);
    }
    for (Node* n : subtree) CallOnDestroy(*n);
    for (Component* c : components) {
      if (!c->node_->pendingDestroy_ && c->awoken_) c->OnDestroy();
    }
    // Done after the hooks, so routines they started on a doomed component are stopped too.
    for (const Component* c : doomed) routines_.StopAll(*c);
    // The plain pointers must leave behaviours_ before the components are deleted below.
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                     [&doomed](const Component* c) { return doomed.count(c) > 0; }),
                      behaviours_.end());
    hookListsStale_ = true;

    for (Component* c : components) {
      if (c->node_->pendingDestroy_) continue;
      auto& list = c->node_->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& owned) { return owned.get() == c; }),
                 list.end());
    }
    for (Node* node : nodes) node->DetachFromParent();  // the returned owner deletes the subtree
  }
}

}  // namespace engine

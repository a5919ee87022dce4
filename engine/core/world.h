// The world: owns every node and component, runs their hooks and the frame.
//
// One frame, World::Tick(frameSeconds):
//   1. input is sampled
//   2. physics: while the scaled-time accumulator holds a fixed step,
//      FixedUpdate of every enabled component, routines waiting for a physics
//      step, one simulation step, then contact and trigger callbacks
//   3. Start for components that have not started, then Update
//   4. timed routines whose wait is over, in the order they were started
//   5. tweens advance
//   6. LateUpdate
//   7. render, then the user interface's pointer hit test for the next frame
//   8. end-of-frame routines; pending screen captures are written
//   9. deferred destroys: OnDestroy runs and handles go empty
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

// A part of the engine that takes part in the frame (physics, tweens, the
// renderer, the user interface). Each hook is called at its place in the
// frame, for every system in the order they were added.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Phase 2: one simulation step of `seconds`, after FixedUpdate.
  virtual void SimulatePhysicsStep(float /*seconds*/) {}
  // Phase 2: contact and trigger callbacks of the step just simulated.
  virtual void DeliverPhysicsEvents() {}
  // Phase 5: tweens advance by the frame's scaled and unscaled seconds.
  virtual void AdvanceTweens(float /*scaledSeconds*/, float /*unscaledSeconds*/) {}
  // Phase 7: draw the frame; then the pointer hit test for the next frame.
  virtual void Render() {}
  virtual void HitTestPointer(InputState& /*input*/) {}
  // Phase 8: write what was asked for at the end of the frame.
  virtual void EndOfFrame() {}
  // Before the world deletes its nodes at shutdown.
  virtual void Shutdown() {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world whose frame is running or that was made last; static game
  // facades reach the scene through it.
  static World* Current();

  // --- Nodes ------------------------------------------------------------
  // A new active node under `parent` (null: the scene root).
  Node* CreateNode(std::string name, Node* parent = nullptr);
  // The nodes at the scene root, in order.
  std::vector<Node*> RootNodes() const;
  // A node by path from the scene root ("UI/Win/Btn"); null when absent.
  Node* FindNode(std::string_view path) const;
  // Marks a node (and all below it) or a component for deletion at the end
  // of the frame; until then it still exists.
  void Destroy(Object* object);

  // While a construction is open, Awake and OnEnable of new components wait;
  // EndConstruction runs them, depth first, for every active node under
  // `root`. Used to fill an instance's fields before its hooks run.
  void BeginConstruction();
  void EndConstruction(Node* root);

  // --- Frame ------------------------------------------------------------
  void Tick(float frameSeconds);

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Random& GetRandom() { return random_; }
  // Draws for what is only seen (particles), apart from the game's own
  // source, so effects never shift the sequence the game's rules draw from.
  Random& GetEffectsRandom() { return effectsRandom_; }
  InputState& Input() { return input_; }
  const InputState& Input() const { return input_; }
  void SetInputSource(InputSource* source) { inputSource_ = source; }

  // Screen size in pixels.
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);

  // --- Systems ----------------------------------------------------------
  template <typename T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systemsByType_[std::type_index(typeid(T))] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }
  template <typename T>
  T* GetSystem() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }

  RoutineRunner& Routines() { return routines_; }

  // Goes up whenever the scene's structure changes: a node made, moved to
  // another parent, activated or deactivated, a component added, enabled,
  // disabled, marked for destruction or deleted. Caches of what lies where
  // in the tree (canvases, their rectangles) stay good while it stays.
  std::uint64_t StructureVersion() const { return structureVersion_; }

 private:
  friend class Node;
  friend class Component;

  // Hook dispatch, called by nodes and components.
  void OnComponentAttached(Component& component);
  void OnActivationChanged(Node& node, bool becameActive);
  void OnComponentEnabledChanged(Component& component);
  void ActivateComponent(Component& component);
  void DeactivateComponent(Component& component);

  void RunFixedSteps();
  void RunStartAndUpdate();
  void RunLateUpdate();
  // The per-frame lists below are rebuilt before the next walk over them.
  void OnHookLeftAlone() { hookListsStale_ = true; }
  void RefreshHookLists();
  static bool Runs(const Component& component);
  void FlushDestroys();
  void DeleteNode(Node& node);
  void ForgetComponent(Component& component);
  void CallOnDestroy(Node& node);

  void NoteStructureChanged() { ++structureVersion_; }

  std::unique_ptr<Node> root_;
  std::uint64_t structureVersion_ = 0;
  std::vector<Component*> behaviours_;  // awoken components, in Awake order
  // The awoken components each walk of the frame has to visit, in Awake
  // order: those not started yet (Start comes first) and those whose class
  // has the hook. Each walk covers the list as it was when the walk began,
  // as a copy of it would.
  std::vector<Component*> unstarted_;
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  bool hookListsStale_ = false;
  std::vector<Ref<Object>> pendingDestroy_;
  int constructionDepth_ = 0;

  Time time_;
  double fixedAccumulator_ = 0.0;
  Random random_;
  Random effectsRandom_;
  InputState input_;
  InputSource* inputSource_ = nullptr;
  int screenWidth_ = 540;
  int screenHeight_ = 960;

  RoutineRunner routines_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unordered_map<std::type_index, WorldSystem*> systemsByType_;
};

}  // namespace engine

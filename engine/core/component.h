// The base of everything attached to a node, and its lifecycle hooks.
//
// Hooks, called by the world:
//   Awake      once, when the node is first active in the hierarchy (for an
//              instantiated template: before Instantiate returns)
//   OnEnable   each time the component becomes enabled on an active node
//   Start      once, before its first Update
//   Update, LateUpdate       every frame; FixedUpdate every physics step
//   OnDisable  when it stops being enabled on an active node
//   OnDestroy  when it is deleted at the end of the frame
//   OnCollisionEnter, OnTriggerEnter, OnTriggerExit   after a physics step
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Node;
class World;
class Routine;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override;

  Node& GetNode() const { return *node_; }
  World& GetWorld() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its node is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Starts a routine owned by this component: its first step runs now; it
  // is dropped when this component's node is destroyed or deactivated
  // (not when only the component is disabled).
  void StartRoutine(std::unique_ptr<Routine> routine);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // The per-frame and per-step hooks. A component whose class leaves one of
  // them alone is not called for it again (these base versions tell the
  // world so), which keeps the frame's cost to the components that do
  // something: an override must not call them.
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  // A small number for the component's own class, the same for every
  // component of that class. Not for use while it is being made or deleted.
  std::uint32_t TypeId() const;

 private:
  friend class Node;
  friend class World;

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;
  // Bits of the per-frame hooks this component's class leaves alone.
  enum Hook : std::uint8_t { kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4 };
  std::uint8_t hooksLeftAlone_ = 0;
  void LeaveHookAlone(Hook hook);
  static constexpr std::uint32_t kNoTypeId = ~std::uint32_t{0};
  mutable std::uint32_t typeId_ = kNoTypeId;
};

// The dense number of a component class, handed out on first asking.
std::uint32_t ComponentTypeIdOf(const std::type_info& type);

// `component` as a T, or null when it is not one. Whether a class is a T is
// worked out once per class (by dynamic_cast) and then read from a table
// indexed by the class's number, so lookups by type cost no name compares.
template <typename T>
T* ComponentAs(Component* component) {
  thread_local std::vector<std::int8_t> isT;  // per class number: -1 unknown, 0 no, 1 yes
  const std::uint32_t id = component->TypeId();
  if (id >= isT.size()) isT.resize(id + 1, -1);
  std::int8_t& known = isT[id];
  if (known < 0) known = dynamic_cast<T*>(component) != nullptr ? 1 : 0;
  return known ? static_cast<T*>(component) : nullptr;
}

template <typename T>
const T* ComponentAs(const Component* component) {
  return ComponentAs<T>(const_cast<Component*>(component));
}

}  // namespace engine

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

#include <memory>
#include <string>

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
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 private:
  friend class Node;
  friend class World;

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;
};

}  // namespace engine

// The methods that clip events may call, registered once per component type:
//
//   engine::AnimationEvents::Add<PeopleController>("IsOver", &PeopleController::IsOver);
//
// When a clip's time passes one of its events, the Animator sends the
// event's method name to its own node: every component of that node whose
// type registered the name (itself or through a base class) has the method
// called, in the node's component order. Registration is process-wide and
// keyed by type, so it suits a module's Register...Components function and
// needs nothing per instance.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/component.h"

namespace engine {

class Node;

class AnimationEvents {
 public:
  // Makes `method` callable by events named `name` on components of type T.
  // A second registration of the same type and name replaces the first.
  template <typename T>
  static void Add(std::string name, void (T::*method)()) {
    static_assert(std::is_base_of_v<Component, T>, "event targets are components");
    AddEntry(std::move(name), std::type_index(typeid(T)),
             [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
             [method](Component& component) { (static_cast<T&>(component).*method)(); });
  }

  // Calls `name` on the components of `node` that registered it; returns how
  // many were called. Components waiting to be destroyed are skipped.
  static int Send(Node& node, std::string_view name);

 private:
  using Accepts = std::function<bool(const Component&)>;
  using Caller = std::function<void(Component&)>;
  static void AddEntry(std::string name, std::type_index type, Accepts accepts, Caller caller);
};

}  // namespace engine

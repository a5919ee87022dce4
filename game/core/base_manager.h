// The base of the game's managers: the first registered instance of each
// concrete manager type is reachable as BaseManager<T>::Instance().
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

template <typename T>
class BaseManager : public engine::Component {
 public:
  // The registered instance of T; null before one registers, or once the
  // registered one has been destroyed.
  static T* Instance() { return instance_.Get(); }

  // The creation handler: the base registration. Managers that override it
  // call this first.
  void Awake() override { RegisterInstance(); }

 protected:
  // A second instance stays unregistered and keeps running; a destroyed
  // registered instance counts as none, so a new one takes its place.
  void RegisterInstance() {
    if (!instance_) instance_ = static_cast<T*>(this);
  }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace game

// Objects that the world owns, and the weak handles everyone else holds.
#pragma once

#include <memory>
#include <string>

namespace engine {

// Shared between an object and the handles to it; cleared when the object
// is deleted, so every handle then reads as empty.
struct ObjectLife {
  class Object* object = nullptr;
};

// Base of nodes and components. Not copyable: the world owns each one.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // True once Destroy was asked for; the object still exists until the end
  // of the frame.
  bool IsPendingDestroy() const { return pendingDestroy_; }

  const std::shared_ptr<ObjectLife>& LifeToken() const { return life_; }

 protected:
  friend class World;
  bool pendingDestroy_ = false;

 private:
  std::shared_ptr<ObjectLife> life_;
};

// A weak handle to an object of type T. Reads as empty (null) once the
// object has been deleted by the world.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* object) : life_(object ? object->Object::LifeToken() : nullptr) {}  // NOLINT
  template <typename U>
  Ref(const Ref<U>& other) : life_(other.Get() ? other.Get()->Object::LifeToken() : nullptr) {}  // NOLINT

  T* Get() const {
    if (!life_ || !life_->object) return nullptr;
    return static_cast<T*>(life_->object);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }  // NOLINT(google-explicit-constructor)

  void Reset() { life_.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine

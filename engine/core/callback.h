// Multicast callbacks: an ordered list of handlers (object and method).
//
// Add appends; Remove takes out the most recent entry with the same object
// and method, or nothing. Invoke calls the handlers in order, synchronously,
// over a snapshot, so adding or removing inside a handler takes effect for
// the next invocation. A handler whose object has been deleted by the world
// is skipped, never called.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <typename... Args>
class Multicast {
 public:
  // Adds `object->method` as a handler. If the object is an engine Object,
  // the handler is skipped once that object has been deleted.
  template <typename C, typename M>
  void Add(C* object, M method) {
    Handler handler;
    handler.key = MakeKey(object, method);
    handler.call = [object, method](Args... args) { (object->*method)(args...); };
    if constexpr (std::is_base_of_v<Object, C>) handler.life = object->LifeToken();
    handlers_.push_back(std::make_shared<Handler>(std::move(handler)));
  }

  // Adds a free function or lambda. It cannot be removed by object and
  // method; `Clear` drops it.
  void Add(std::function<void(Args...)> function) {
    if (!function) return;
    Handler handler;
    handler.call = std::move(function);
    handlers_.push_back(std::make_shared<Handler>(std::move(handler)));
  }

  template <typename C, typename M>
  void Remove(C* object, M method) {
    const Key key = MakeKey(object, method);
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if ((*it)->key == key) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }

  void Invoke(Args... args) {
    const auto snapshot = handlers_;
    for (const auto& handler : snapshot) {
      if (handler->life && !handler->life->object) continue;
      handler->call(args...);
    }
  }

  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }
  std::size_t Count() const { return handlers_.size(); }

 private:
  struct Key {
    const void* object = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    std::size_t methodSize = 0;
    friend bool operator==(const Key& a, const Key& b) {
      return a.object == b.object && a.methodSize == b.methodSize &&
             std::memcmp(a.method, b.method, a.methodSize) == 0;
    }
  };
  struct Handler {
    Key key;
    std::function<void(Args...)> call;
    std::shared_ptr<ObjectLife> life;
  };

  template <typename C, typename M>
  static Key MakeKey(C* object, M method) {
    static_assert(sizeof(M) <= sizeof(Key::method), "unsupported method pointer");
    Key key;
    key.object = static_cast<const void*>(object);
    std::memcpy(key.method, &method, sizeof(M));
    key.methodSize = sizeof(M);
    return key;
  }

  std::vector<std::shared_ptr<Handler>> handlers_;
};

using Action = Multicast<>;

}  // namespace engine

// The one description of every component type that content may name: how
// to make one and, field by field, how to read its values from a content
// file. The loader, the level checker and the tests all use it.
//
//   class Door : public engine::Component {
//    public:
//     static void Describe(engine::ComponentType<Door>& type) {
//       type.Field("speed", &Door::speed).Field("hinge", &Door::hinge);
//     }
//     float speed = 1.0f;
//     engine::Ref<engine::Node> hinge;
//   };
//   registry.Register<Door>("Door");
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"

namespace engine {

class FieldReadContext;

// Resolves the node paths of a content file to the nodes of one instance.
class InstanceContext {
 public:
  virtual ~InstanceContext() = default;
  // The instance's node at `path` from the file's root ("" is the root);
  // null when absent.
  virtual Node* NodeAt(const std::string& path) const = 0;
  // The instance's node of a node slot (field_read_context.h): `index` is a
  // node's place in the node table of the file whose field asked for it.
  virtual Node* NodeAtIndex(int index) const = 0;
};

// Writes one field's value, read once when the file was loaded, into a new
// component of an instance.
using FieldApplier = std::function<void(Component&, const InstanceContext&)>;

struct FieldDescription {
  std::string name;
  // Reads the JSON value of the field; throws ContentError naming what is
  // wrong with the value (the caller adds the file, node and field).
  std::function<FieldApplier(const nlohmann::json& value, FieldReadContext& context)> read;
};

struct ComponentInfo {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  // Attaches a new component of this type to a node.
  std::function<Component*(Node&)> addTo;
  // A detached, default-made component of this type, so that loading can
  // check "is this type a T" before any instance exists.
  std::unique_ptr<Component> prototype;
  std::vector<FieldDescription> fields;

  const FieldDescription* FindField(std::string_view field) const;
};

// Reads a field of type F; specialised per type in field_codecs.h.
template <typename F, typename Enable = void>
struct FieldCodec;

namespace codec {
std::int64_t ReadInteger(const nlohmann::json& value, std::int64_t min, std::int64_t max);
}  // namespace codec

template <typename T>
class ComponentType {
 public:
  explicit ComponentType(ComponentInfo& info) : info_(&info) {}

  // `member` may belong to T or to one of its bases.
  template <typename F, typename C>
    requires std::is_base_of_v<C, T>
  ComponentType& Field(std::string name, F C::*member) {
    FieldDescription field;
    field.name = std::move(name);
    field.read = [member](const nlohmann::json& value, FieldReadContext& context) -> FieldApplier {
      auto setter = FieldCodec<F>::Read(value, context);
      return [member, setter](Component& component, const InstanceContext& instance) {
        setter(static_cast<T&>(component).*member, instance);
      };
    };
    info_->fields.push_back(std::move(field));
    return *this;
  }

  // An integer field that content may set only to `min`..`max` (an axis
  // number, a set of flags).
  template <typename I, typename C>
    requires std::is_base_of_v<C, T> && std::is_integral_v<I>
  ComponentType& Field(std::string name, I C::*member, I min, I max) {
    FieldDescription field;
    field.name = std::move(name);
    field.read = [member, min, max](const nlohmann::json& value, FieldReadContext&) -> FieldApplier {
      const I number = static_cast<I>(codec::ReadInteger(value, min, max));
      return [member, number](Component& component, const InstanceContext&) {
        static_cast<T&>(component).*member = number;
      };
    };
    info_->fields.push_back(std::move(field));
    return *this;
  }

 private:
  ComponentInfo* info_;
};

class ComponentRegistry {
 public:
  // Registers T under `name` and calls T::Describe when T has one. A second
  // registration of a name replaces the first.
  template <typename T>
  ComponentType<T> Register(std::string name) {
    auto info = std::make_unique<ComponentInfo>();
    info->name = name;
    info->type = std::type_index(typeid(T));
    info->addTo = [](Node& node) -> Component* { return node.AddComponent<T>(); };
    info->prototype = std::make_unique<T>();
    ComponentType<T> type(*info);
    if constexpr (requires(ComponentType<T>& t) { T::Describe(t); }) T::Describe(type);
    ComponentInfo& stored = Store(std::move(info));
    return ComponentType<T>(stored);
  }

  const ComponentInfo* Find(std::string_view name) const;
  // The description registered for exactly this C++ type; null when none.
  const ComponentInfo* FindByType(std::type_index type) const;
  // The registered description of the component's own (most derived) type.
  const ComponentInfo* InfoOf(const Component& component) const;
  std::vector<std::string> Names() const;

 private:
  ComponentInfo& Store(std::unique_ptr<ComponentInfo> info);

  // Found by name for every component a template names: hashed, looked up
  // by string_view without making a string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::unique_ptr<ComponentInfo>, NameHash, std::equal_to<>> byName_;
  std::map<std::type_index, ComponentInfo*> byType_;
};

}  // namespace engine

// How each kind of field value is read from a content file. Every codec's
// Read converts the JSON value once, when the file is loaded, and returns a
// setter that only copies the result into a new instance (resolving node
// references through the instance), so instantiating never parses JSON.
//
//   JSON value                         field type
//   true / false                       bool
//   3                                  int and other integers
//   3 or "Poison"                      enums ("Poison" when EnumNames names it)
//   1.5                                float, double
//   "text"                             std::string
//   [x, y], [x, y, z], [x, y, z, w]    Vec2, Vec3, Vec4
//   "#RRGGBB", "#RRGGBBAA"             Vec4 as a color, each channel 0..1
//   [x, y, z]                          Quat, Euler angles in degrees
//   [ ... ]                            std::vector of any of these
//   "Body/Head", "" or "." (root)      Ref<Node>, from the file's root; null: none
//   "Body/Head"                        Ref<C>: the C component on that node
//   "Sprites/Star"                     std::shared_ptr<const T> of an AssetKind T
//   "Characters/Enemy"                 TemplateRef
//
// A wrong value throws ContentError("expected ..."); the loader adds the
// file, node and field.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/asset_kind.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/content.h"
#include "engine/assets/enum_names.h"
#include "engine/assets/field_read_context.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

template <typename F>
using FieldSetter = std::function<void(F&, const InstanceContext&)>;

namespace codec {

// Plain conversions of one JSON value; each throws ContentError("expected ...").
bool ReadBool(const nlohmann::json& value);
std::int64_t ReadInteger(const nlohmann::json& value, std::int64_t min, std::int64_t max);
// Numbers end up in floats, so one a float cannot hold is an error, not an
// infinity.
double ReadNumber(const nlohmann::json& value);
float ReadFloat(const nlohmann::json& value);
std::string ReadString(const nlohmann::json& value);
Vec2 ReadVec2(const nlohmann::json& value);
Vec3 ReadVec3(const nlohmann::json& value);
// An array of four numbers or a color "#RRGGBB" / "#RRGGBBAA".
Vec4 ReadVec4(const nlohmann::json& value);
// Euler angles in degrees.
Quat ReadEuler(const nlohmann::json& value);
// A resource or node path; nullopt for JSON null.
std::optional<std::string> ReadOptionalPath(const nlohmann::json& value, std::string_view what);
// An enumerator by name from a names table; throws naming the choices.
std::int64_t ReadEnumName(const nlohmann::json& value,
                          const std::vector<std::pair<std::string_view, std::int64_t>>& names);
// An enumerator by number, one of those in a names table; throws naming the
// numbers allowed.
std::int64_t ReadEnumNumber(const nlohmann::json& value,
                            const std::vector<std::pair<std::string_view, std::int64_t>>& names);
// The name under which a component type is registered, else its C++ name.
std::string ComponentTypeName(const ContentLibrary& library, std::type_index type);

// An integer that fits in I.
template <typename I>
I ReadIntegral(const nlohmann::json& value) {
  using Limits = std::numeric_limits<I>;
  constexpr std::int64_t kMin = std::is_signed_v<I> ? static_cast<std::int64_t>(Limits::min()) : 0;
  constexpr std::int64_t kMax = std::is_unsigned_v<I> && sizeof(I) >= sizeof(std::int64_t)
                                    ? std::numeric_limits<std::int64_t>::max()
                                    : static_cast<std::int64_t>(Limits::max());
  return static_cast<I>(ReadInteger(value, kMin, kMax));
}

template <typename F>
FieldSetter<F> Constant(F result) {
  return [result = std::move(result)](F& field, const InstanceContext&) { field = result; };
}

}  // namespace codec

template <>
struct FieldCodec<bool> {
  static FieldSetter<bool> Read(const nlohmann::json& value, FieldReadContext&) {
    return codec::Constant(codec::ReadBool(value));
  }
};

template <typename I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static FieldSetter<I> Read(const nlohmann::json& value, FieldReadContext&) {
    return codec::Constant(codec::ReadIntegral<I>(value));
  }
};

namespace codec {

// An enumerator by name or by number, one of those EnumNames<E> lists: a
// number no enumerator has is an error, not a value the game never expects.
template <typename E>
E ReadEnum(const nlohmann::json& value) {
  static_assert(requires { EnumNames<E>::entries; }, "an enum read from content needs its EnumNames");
  std::vector<std::pair<std::string_view, std::int64_t>> names;
  for (const auto& [name, enumerator] : EnumNames<E>::entries) {
    names.emplace_back(name, static_cast<std::int64_t>(enumerator));
  }
  if (value.is_string()) return static_cast<E>(ReadEnumName(value, names));
  return static_cast<E>(ReadEnumNumber(value, names));
}

}  // namespace codec

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static FieldSetter<E> Read(const nlohmann::json& value, FieldReadContext&) {
    return codec::Constant(codec::ReadEnum<E>(value));
  }
};

template <>
struct FieldCodec<float> {
  static FieldSetter<float> Read(const nlohmann::json& value, FieldReadContext&) {
    return codec::Constant(codec::ReadFloat(value));
  }
};

template <>
struct FieldCodec<double> {
  static FieldSetter<double> Read(const nlohmann::json& value, FieldReadContext&) {
    return codec::Constant(codec::ReadNumber(value));
  }
};

template <>
struct FieldCodec<std::string> {
  static FieldSetter<std::string> Read(const nlohmann::json& value, FieldReadContext&) {
    return codec::Constant(codec::ReadString(value));
  }
};

template <>
struct FieldCodec<Vec2> {
  static FieldSetter<Vec2> Read(const nlohmann::json& value, FieldReadContext&) {
    return codec::Constant(codec::ReadVec2(value));
  }
};

template <>
struct FieldCodec<Vec3> {
  static FieldSetter<Vec3> Read(const nlohmann::json& value, FieldReadContext&) {
    return codec::Constant(codec::ReadVec3(value));
  }
};

template <>
struct FieldCodec<Vec4> {
  static FieldSetter<Vec4> Read(const nlohmann::json& value, FieldReadContext&) {
    return codec::Constant(codec::ReadVec4(value));
  }
};

template <>
struct FieldCodec<Quat> {
  static FieldSetter<Quat> Read(const nlohmann::json& value, FieldReadContext&) {
    return codec::Constant(codec::ReadEuler(value));
  }
};

template <typename F>
struct FieldCodec<std::vector<F>> {
  static FieldSetter<std::vector<F>> Read(const nlohmann::json& value, FieldReadContext& context) {
    if (!value.is_array()) throw ContentError("expected an array");
    std::vector<FieldSetter<F>> elements;
    elements.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      try {
        elements.push_back(FieldCodec<F>::Read(value[i], context));
      } catch (const ContentError& error) {
        throw ContentError("element " + std::to_string(i) + ": " + error.what());
      }
    }
    return [elements = std::move(elements)](std::vector<F>& field, const InstanceContext& instance) {
      field.clear();
      field.reserve(elements.size());
      for (const auto& element : elements) {
        F item{};
        element(item, instance);
        field.push_back(std::move(item));
      }
    };
  }
};

template <>
struct FieldCodec<Ref<Node>> {
  static FieldSetter<Ref<Node>> Read(const nlohmann::json& value, FieldReadContext& context) {
    std::optional<std::string> path = codec::ReadOptionalPath(value, "a node path");
    if (!path) return codec::Constant(Ref<Node>());
    NodeSlot slot = context.RequireNode(std::move(*path));
    return [slot](Ref<Node>& field, const InstanceContext& instance) { field = instance.NodeAtIndex(*slot); };
  }
};

template <typename C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static FieldSetter<Ref<C>> Read(const nlohmann::json& value, FieldReadContext& context) {
    std::optional<std::string> path = codec::ReadOptionalPath(value, "a node path");
    if (!path) return codec::Constant(Ref<C>());
    const std::string wanted = codec::ComponentTypeName(context.Library(), typeid(C)) + " component";
    NodeSlot slot = context.RequireComponent(
        std::move(*path), [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; }, wanted);
    return [slot](Ref<C>& field, const InstanceContext& instance) {
      Node* node = instance.NodeAtIndex(*slot);
      field = node ? node->GetComponent<C>() : nullptr;
    };
  }
};

template <typename T>
struct FieldCodec<std::shared_ptr<const T>, std::void_t<decltype(AssetKind<T>::kind)>> {
  static FieldSetter<std::shared_ptr<const T>> Read(const nlohmann::json& value, FieldReadContext& context) {
    std::optional<std::string> path = codec::ReadOptionalPath(value, "a resource path");
    if (!path || path->empty()) return codec::Constant(std::shared_ptr<const T>());
    auto asset = std::static_pointer_cast<const T>(context.Library().LoadAsset(AssetKind<T>::kind, *path));
    return codec::Constant(std::move(asset));
  }
};

template <>
struct FieldCodec<TemplateRef> {
  static FieldSetter<TemplateRef> Read(const nlohmann::json& value, FieldReadContext& context);
};

}  // namespace engine

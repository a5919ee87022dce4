// How content writes a RectTransform's anchored position: [x, y], like any
// Vec2, remembered as given so that it places the node.
#pragma once

#include "engine/assets/field_codecs.h"
#include "engine/ui/rect_transform.h"

namespace engine {

template <>
struct FieldCodec<AuthoredVec2> {
  static FieldSetter<AuthoredVec2> Read(const nlohmann::json& value, FieldReadContext&) {
    return codec::Constant(AuthoredVec2{codec::ReadVec2(value), true});
  }
};

}  // namespace engine

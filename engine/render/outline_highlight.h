// An outline drawn around every renderer of its node and the nodes below
// (the aimed-at enemy). The component's enabled flag switches it on and off.
#pragma once

#include "engine/assets/component_registry.h"
#include "engine/math/math.h"

namespace engine {

class OutlineHighlight : public Component {
 public:
  static void Describe(ComponentType<OutlineHighlight>& type);

  Vec4 color{1.0f, 0.85f, 0.1f, 1.0f};
  // Thickness of the outline in screen pixels.
  float width = 4.0f;
};

}  // namespace engine

// Draws a rope: every frame it lays the rope's particles into line
// renderers, so the rope is seen where the simulation has it. `line` shows
// the rope from its start to the first torn element; after a cut `tail`,
// when set, shows the piece below the tear (without one that piece is not
// drawn).
// Put it on the rope's node; `line` defaults to a line renderer there.
#pragma once

#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/render/line_renderer.h"
#include "engine/rope/rope_path.h"

namespace engine {

class Rope;

class RopeLine : public Component {
 public:
  static void Describe(ComponentType<RopeLine>& type);
  void Awake() override;
  void LateUpdate() override;

  Ref<LineRenderer> line;
  Ref<LineRenderer> tail;

 private:
  Ref<Rope> rope_;
};

// The rope's stretches of particle positions between torn elements, from
// its start: one while it is whole, one more after each torn element (empty
// where nothing is left between two tears, or before a tear of the first).
std::vector<std::vector<Vec3>> RopePieces(const std::vector<Vec3>& particles, const std::vector<RopeElement>& elements);

}  // namespace engine

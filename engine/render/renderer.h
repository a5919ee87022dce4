// What every drawn component shares: its material slots. The game swaps
// them (a killed enemy turns grey) without knowing the renderer's kind.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
 public:
  // One material per sub-mesh, in order; an empty slot draws with the
  // renderer's default material.
  std::vector<MaterialRef> materials;
  // 0..1: how far the drawn color is pushed to white, for a hit's flash.
  // Only what is seen changes; the materials stay as they are.
  float flash = 0.0f;

  // The first slot, or null.
  MaterialRef FirstMaterial() const { return materials.empty() ? nullptr : materials.front(); }
};

}  // namespace engine

// Which of the 32 physics layers collide with which, and the layer mask
// convention of the queries (bit n = layer n, -1 = every layer).
#pragma once

#include <array>
#include <cstdint>

namespace engine {

struct ProjectSettings;

inline constexpr int kLayerCount = 32;
inline constexpr int kAllLayers = -1;

// True when `layer` is one of the layers of `layerMask`.
inline bool LayerInMask(int layer, int layerMask) {
  return layer >= 0 && layer < kLayerCount && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

class LayerMatrix {
 public:
  // Every layer collides with every layer.
  LayerMatrix();

  bool Collide(int a, int b) const;
  // Layers that collide but pass through each other: contacts are
  // reported, neither pushes the other.
  bool PassThrough(int a, int b) const;
  void SetPassThrough(int a, int b, bool passThrough);
  // Sets both directions of one pair; layers outside 0..31 are ignored.
  void Set(int a, int b, bool collide);
  // Row a has bit b set when layers a and b collide; missing rows collide
  // with everything. The matrix is made symmetric: a pair collides only
  // when both rows say so.
  void Assign(const ProjectSettings& settings);

 private:
  std::array<std::uint32_t, kLayerCount> rows_{};
  std::array<std::uint32_t, kLayerCount> passRows_{};
};

}  // namespace engine

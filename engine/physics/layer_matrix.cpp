/*
 * Keeps two tables of 32 rows by 32 bits: one says which layers collide, the other which pairs
 * pass through each other. Single changes to either table go through SetPair, which writes the bit
 * in both rows, so a lookup gives the same answer for (a, b) and (b, a). Assign rebuilds both
 * tables from the project settings, so earlier changes are lost.
 */
#include "engine/physics/layer_matrix.h"

#include "engine/assets/content.h"

namespace engine {
namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

// For a = 2 and b = 5, row 2 changes bit 5 and row 5 changes bit 2. When a equals b both
// references name one row and the second write repeats the first.
void SetPair(std::array<std::uint32_t, kLayerCount>& rows, int a, int b, bool on) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  auto& rowA = rows[static_cast<std::size_t>(a)];
  auto& rowB = rows[static_cast<std::size_t>(b)];
  if (on) {
    rowA |= 1u << b;
    rowB |= 1u << a;
  } else {
    rowA &= ~(1u << b);
    rowB &= ~(1u << a);
  }
}

}  // namespace

LayerMatrix::LayerMatrix() { rows_.fill(0xFFFFFFFFu); }

bool LayerMatrix::Collide(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return ((rows_[static_cast<std::size_t>(a)] >> b) & 1u) != 0;
}

void LayerMatrix::Set(int a, int b, bool collide) { SetPair(rows_, a, b, collide); }

bool LayerMatrix::PassThrough(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return ((passRows_[static_cast<std::size_t>(a)] >> b) & 1u) != 0;
}

void LayerMatrix::SetPassThrough(int a, int b, bool passThrough) { SetPair(passRows_, a, b, passThrough); }

void LayerMatrix::Assign(const ProjectSettings& settings) {
  rows_.fill(0xFFFFFFFFu);
  passRows_.fill(0u);
  // One row naming the pair is enough here, unlike the collision rows below, where both must
  // agree.
  const auto& passRows = settings.layerPassThrough;
  for (std::size_t a = 0; a < passRows.size() && a < passRows_.size(); ++a) {
    for (int b = 0; b < kLayerCount; ++b) {
      if ((passRows[a] >> b) & 1u) SetPassThrough(static_cast<int>(a), b, true);
    }
  }
  const auto& rows = settings.layerCollisions;
  // A plain copy, so the table may be lopsided until the loop below has run.
  for (std::size_t a = 0; a < rows.size() && a < rows_.size(); ++a) rows_[a] = rows[a];
  for (int a = 0; a < kLayerCount; ++a) {
    for (int b = 0; b < kLayerCount; ++b) {
      // If row 3 has bit 7 but row 7 lacks bit 3, the pair is cleared in both rows.
      const bool both = Collide(a, b) && Collide(b, a);
      if (!both) Set(a, b, false);
    }
  }
}

}  // namespace engine

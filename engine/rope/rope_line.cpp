/*
 * Splits the rope's particle chain at its torn elements and hands the first two pieces to line
 * renderers in LateUpdate.
 */
#include "engine/rope/rope_line.h"

#include "engine/assets/field_codecs.h"
#include "engine/core/node.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_solver.h"

namespace engine {

void RopeLine::Describe(ComponentType<RopeLine>& type) {
  type.Field("line", &RopeLine::line);
  type.Field("tail", &RopeLine::tail);
}

void RopeLine::Awake() {
  rope_ = GetNode().GetComponent<Rope>();
  // A line set beforehand is kept; the node's own is only a fallback.
  if (!line) line = GetNode().GetComponent<LineRenderer>();
}

std::vector<std::vector<Vec3>> RopePieces(const std::vector<Vec3>& particles, const std::vector<RopeElement>& elements) {
  std::vector<std::vector<Vec3>> pieces(1);
  const auto at = [&](int index) { return particles[static_cast<std::size_t>(index)]; };
  const int count = static_cast<int>(particles.size());
  for (const RopeElement& element : elements) {
    // Skips an element whose ends are not both in the particle list, which would otherwise be read
    // out of bounds.
    if (element.first < 0 || element.second < 0 || element.first >= count || element.second >= count) continue;
    if (element.torn) {
      pieces.emplace_back();
      continue;
    }
    // Only a piece's first element adds both ends, so shared particles are not doubled. Five
    // particles with the second element torn give 0, 1 and 2, 3, 4.
    if (pieces.back().empty()) pieces.back().push_back(at(element.first));
    pieces.back().push_back(at(element.second));
  }
  return pieces;
}

void RopeLine::LateUpdate() {
  if (!rope_ || !rope_->IsBuilt()) return;
  std::vector<std::vector<Vec3>> pieces = RopePieces(rope_->ParticlePositions(), rope_->Elements());
  LineRenderer* targets[] = {line.Get(), tail.Get()};
  for (std::size_t i = 0; i < 2; ++i) {
    if (!targets[i]) continue;
    targets[i]->useWorldSpace = true;
    // An empty list clears the tail while the rope is whole.
    targets[i]->SetPositions(i < pieces.size() ? std::move(pieces[i]) : std::vector<Vec3>{});
  }
}

}  // namespace engine

/*
 * Turns a line renderer into coloured triangles, appended to the caller's list. AppendLine fetches
 * the points, emits a wider copy in the outline color, then the line itself, then the ring at its
 * end. Dashes are measured by distance along the line: AppendDashedRibbon walks the pattern, and
 * AppendStretch cuts out the points under each dash and passes them to AppendRibbon.
 */
#include "engine/gl/line_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/line_renderer.h"

namespace engine {

namespace {

constexpr int kRingSegments = 24;

// Width and color are blended along with the position, so a dash cut in the middle of a segment
// keeps the line's taper and gradient.
RibbonPoint PointAlong(const RibbonPoint& a, const RibbonPoint& b, float t) {
  return {glm::mix(a.position, b.position, t), glm::mix(a.width, b.width, t), glm::mix(a.color, b.color, t)};
}

// The part of the line between `from` and `to` units along it; `lengths`
// holds the distance of each point from the first.
void AppendStretch(const std::vector<RibbonPoint>& points, const std::vector<float>& lengths, float from, float to,
                   const Vec3& cameraPosition, std::vector<RibbonPoint>& piece, std::vector<ColorVertex>& out) {
  piece.clear();
  for (std::size_t i = 1; i < points.size(); ++i) {
    const float start = lengths[i - 1];
    const float end = lengths[i];
    // Besides segments outside the stretch, this skips those of no length, which would make the
    // divisions by `span` below divide by zero.
    if (end <= from || start >= to || end <= start) continue;
    const float span = end - start;
    // Only the first segment touched adds its near end; later ones continue from the last point
    // pushed. With lengths 0, 2, 5 and a stretch from 1 to 3, the first segment gives t = 1/2 and
    // t = 1, the second only t = 1/3.
    if (piece.empty()) piece.push_back(PointAlong(points[i - 1], points[i], std::max(from - start, 0.0f) / span));
    piece.push_back(PointAlong(points[i - 1], points[i], std::min(to - start, span) / span));
  }
  AppendRibbon(piece, cameraPosition, out);
}

}  // namespace

void AppendDashedRibbon(const std::vector<RibbonPoint>& points, float dash, float gap, float phase,
                        const Vec3& cameraPosition, std::vector<ColorVertex>& out) {
  // Written as negations so that a NaN dash or gap also draws the whole line.
  if (!(dash > 0.0f) || !(gap > 0.0f)) {
    AppendRibbon(points, cameraPosition, out);
    return;
  }
  if (points.size() < 2) return;
  std::vector<float> lengths(points.size(), 0.0f);
  for (std::size_t i = 1; i < points.size(); ++i) {
    lengths[i] = lengths[i - 1] + glm::distance(points[i - 1].position, points[i].position);
  }
  const float total = lengths.back();
  // The walk starts one period early so that a dash already under way at the first point is not
  // lost. With dash 2, gap 1 and phase 2 it starts at -1, giving the stretches 0..1 and 2..4. A
  // dash that ends at or before 0 is dropped by the `to > from` test.
  const float period = dash + gap;
  std::vector<RibbonPoint> piece;
  // The first dash that reaches past the line's start.
  for (float start = std::fmod(phase, period) - period; start < total; start += period) {
    const float from = std::max(start, 0.0f);
    const float to = std::min(start + dash, total);
    if (to > from) AppendStretch(points, lengths, from, to, cameraPosition, piece, out);
  }
}

void AppendLevelRing(const Vec3& centre, float radius, float width, const Vec4& color, std::vector<ColorVertex>& out) {
  // A band wider than twice the radius closes the hole and leaves a disc, rather than an inner
  // edge of negative radius.
  const float inner = std::max(radius - 0.5f * width, 0.0f);
  const float outer = radius + 0.5f * width;
  auto at = [&](int i, float r) {
    const float angle = 6.2831853f * static_cast<float>(i) / kRingSegments;
    return centre + Vec3(std::cos(angle) * r, 0.0f, std::sin(angle) * r);
  };
  for (int i = 0; i < kRingSegments; ++i) {
    // The last step asks for i + 1 = 24, a full turn, which closes the ring on its first edge.
    const Vec3 a = at(i, inner), b = at(i, outer), c = at(i + 1, outer), d = at(i + 1, inner);
    out.insert(out.end(), {{a, color}, {b, color}, {c, color}, {a, color}, {c, color}, {d, color}});
  }
}

void AppendLine(const LineRenderer& line, const Vec3& cameraPosition, double now, std::vector<RibbonPoint>& scratch,
                std::vector<ColorVertex>& out) {
  LinePoints(line, scratch);
  if (scratch.size() < 2) return;
  // Reduced in double before narrowing, so a large game time does not use up the float's
  // precision.
  const float phase = static_cast<float>(std::fmod(now * line.dashSpeed, 1.0e4));
  const float border = std::max(line.outlineWidth, 0.0f);
  const Vec3 end = scratch.back().position;
  if (border > 0.0f) {
    std::vector<RibbonPoint> outline = scratch;
    for (RibbonPoint& p : outline) {
      // The border shows on both sides, hence twice: width 0.2 with a border of 0.05 becomes 0.3.
      // The outline is cut with the same phase as the line, so their dashes line up.
      p.width += 2.0f * border;
      p.color = line.outlineColor;
    }
    AppendDashedRibbon(outline, line.dashLength, line.gapLength, phase, cameraPosition, out);
  }
  AppendDashedRibbon(scratch, line.dashLength, line.gapLength, phase, cameraPosition, out);
  if (line.endMarkerRadius > 0.0f) {
    if (border > 0.0f) AppendLevelRing(end, line.endMarkerRadius, line.width + 2.0f * border, line.outlineColor, out);
    AppendLevelRing(end, line.endMarkerRadius, line.width, line.color, out);
  }
}

}  // namespace engine

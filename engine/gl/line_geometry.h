// The drawn shape of a line renderer: its strip, cut into dashes that march
// towards the last point, a border under it, and a level ring where it ends.
#pragma once

#include <vector>

#include "engine/gl/ribbon_builder.h"

namespace engine {

class LineRenderer;

// Appends the stretches of `points` that a pattern of `dash` units drawn
// and `gap` units left out covers, the pattern shifted `phase` units along
// the line from its first point. A dash or gap of 0 draws the whole line.
void AppendDashedRibbon(const std::vector<RibbonPoint>& points, float dash, float gap, float phase,
                        const Vec3& cameraPosition, std::vector<ColorVertex>& out);

// A flat ring lying level around `centre`: `radius` to the middle of its
// band, `width` across the band, world units.
void AppendLevelRing(const Vec3& centre, float radius, float width, const Vec4& color, std::vector<ColorVertex>& out);

// Everything `line` draws at game time `now` (seconds), seen from
// `cameraPosition`; `scratch` is working space.
void AppendLine(const LineRenderer& line, const Vec3& cameraPosition, double now, std::vector<RibbonPoint>& scratch,
                std::vector<ColorVertex>& out);

}  // namespace engine

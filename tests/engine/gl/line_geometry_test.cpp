// How a line renderer is drawn: dashes along it that march towards its end,
// a border under it, and a level ring where it ends.
#include "engine/gl/line_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/line_renderer.h"

namespace engine {
namespace {

const Vec3 kCamera(5.0f, 10.0f, -10.0f);

// Gives each point the same width value and white, so that only the positions differ between
// cases.
std::vector<RibbonPoint> Path(std::initializer_list<Vec3> positions) {
  std::vector<RibbonPoint> points;
  for (const Vec3& p : positions) points.push_back({p, 0.2f, Vec4(1.0f)});
  return points;
}

// The [min, max] x of each dash of a straight line along +x (six vertices a segment).
std::vector<std::pair<float, float>> DashSpans(const std::vector<ColorVertex>& out) {
  std::vector<std::pair<float, float>> spans;
  // Yields one span per segment, so it equals one per dash only while no dash crosses a bend.
  for (std::size_t i = 0; i + 6 <= out.size(); i += 6) {
    float lo = 1e9f, hi = -1e9f;
    for (std::size_t k = i; k < i + 6; ++k) {
      lo = std::min(lo, out[k].position.x);
      hi = std::max(hi, out[k].position.x);
    }
    spans.emplace_back(lo, hi);
  }
  return spans;
}

TEST(DashedLine, DrawsItsDashesAndLeavesOutItsGapsMarchingForwardWithThePhase) {
  struct Case {
    float phase;
    std::vector<std::pair<float, float>> spans;
  };
  // Dashes of 1 and gaps of 1 over a length of 5 start at phase + 2k and are clipped to the line.
  // Phase 0.5 cuts the last dash to 4.5..5; phase 1.5 brings in the tail of a dash that began at
  // -0.5, leaving 0..0.5.
  for (const Case& c : {Case{0.0f, {{0, 1}, {2, 3}, {4, 5}}}, Case{0.5f, {{0.5f, 1.5f}, {2.5f, 3.5f}, {4.5f, 5}}},
                        Case{1.5f, {{0, 0.5f}, {1.5f, 2.5f}, {3.5f, 4.5f}}}}) {
    std::vector<ColorVertex> out;
    AppendDashedRibbon(Path({Vec3(0), Vec3(5, 0, 0)}), 1.0f, 1.0f, c.phase, kCamera, out);
    const auto spans = DashSpans(out);
    ASSERT_EQ(spans.size(), c.spans.size()) << "phase " << c.phase;
    for (std::size_t i = 0; i < spans.size(); ++i) {
      // The tolerance stays well below the half-unit phase step, so dashes at the wrong phase
      // still fail.
      EXPECT_NEAR(spans[i].first, c.spans[i].first, 0.11f) << "phase " << c.phase << " dash " << i;
      EXPECT_NEAR(spans[i].second, c.spans[i].second, 0.11f) << "phase " << c.phase << " dash " << i;
    }
  }
}

TEST(DashedLine, ADashAcrossABendFollowsTheBendAndNoGapDrawsTheLineWhole) {
  std::vector<ColorVertex> out;
  // The path is 2 long: the dash covers the first segment and half of the second, and the gap from
  // 1.5 to 2.5 takes the rest.
  AppendDashedRibbon(Path({Vec3(0), Vec3(1, 0, 0), Vec3(1, 0, 1)}), 1.5f, 1.0f, 0.0f, kCamera, out);
  EXPECT_EQ(out.size(), 12u) << "one dash of two segments, round the bend";
  out.clear();
  AppendDashedRibbon(Path({Vec3(0), Vec3(1, 0, 0), Vec3(1, 0, 1)}), 1.0f, 0.0f, 0.0f, kCamera, out);
  EXPECT_EQ(out.size(), 12u);
}

TEST(DashedLine, TheEndMarkerIsALevelRingAroundTheLastPointAndTheBorderLiesUnderTheLine) {
  World world;
  auto* line = world.CreateNode("Aim")->AddComponent<LineRenderer>();
  // A single segment makes each strip six vertices, which fixes the indices below: border at 0,
  // line at 6, rings from 12. Another point would shift them all.
  line->SetPositions({Vec3(0, 1, 0), Vec3(0, 1, 4)});
  line->width = 0.1f;
  line->color = Vec4(1, 0, 0, 1);
  line->outlineWidth = 0.05f;
  line->outlineColor = Vec4(1);
  line->endMarkerRadius = 0.3f;
  std::vector<RibbonPoint> scratch;
  std::vector<ColorVertex> out;
  AppendLine(*line, kCamera, 0.0, scratch, out);
  // Border strip, line strip, border ring, line ring, in drawing order.
  ASSERT_GT(out.size(), 12u);
  EXPECT_EQ(out.front().color, Vec4(1)) << "the border is drawn first, under the line";
  EXPECT_EQ(out[6].color, Vec4(1, 0, 0, 1));
  for (std::size_t i = 12; i < out.size(); ++i) {
    EXPECT_FLOAT_EQ(out[i].position.y, 1.0f);
    // Distance is measured in the x-z plane, since the ring lies flat around the end point (0, 1,
    // 4).
    const float r = glm::distance(Vec2(out[i].position.x, out[i].position.z), Vec2(0, 4));
    // The 0.1 is half the line's width plus the border, 0.05 + 0.05, so the bounds of 0.2 and 0.4
    // hold for both rings.
    EXPECT_GE(r, 0.3f - 0.1f - 1e-4f);
    EXPECT_LE(r, 0.3f + 0.1f + 1e-4f);
  }
  EXPECT_EQ(out.back().color, Vec4(1, 0, 0, 1)) << "the line's own ring is drawn last, over its border";
}

}  // namespace
}  // namespace engine

// Strips of lines and trails: width across the path, facing the camera,
// and how a trail narrows and fades with age.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/gl/ribbon_builder.h"
#include "engine/render/line_renderer.h"
#include "engine/render/motion_trail.h"

namespace engine {
namespace {

// The path runs along x and the camera sits in front of it on -z, so the width has to spread along
// y. A width of 0.4 puts each vertex 0.2 to one side of the path, still at z 0.
TEST(Ribbon, IsAsWideAsAskedAcrossItsPathAndFacesTheCamera) {
  const std::vector<RibbonPoint> points = {{Vec3(0, 0, 0), 0.4f, Vec4(1)}, {Vec3(2, 0, 0), 0.4f, Vec4(1)},
                                           {Vec3(4, 0, 0), 0.4f, Vec4(1)}};
  std::vector<ColorVertex> out;
  AppendRibbon(points, Vec3(2, 0, -10), out);
  ASSERT_EQ(out.size(), 12u);  // two segments, two triangles each
  for (const ColorVertex& v : out) {
    EXPECT_NEAR(std::abs(v.position.y), 0.2f, 1e-5f);  // spread across, in the plane facing the camera
    EXPECT_NEAR(v.position.z, 0.0f, 1e-5f);
  }
}

TEST(Ribbon, NeedsTwoPointsAndAppendsToWhatIsThere) {
  std::vector<ColorVertex> out(5);
  // A single point makes no segment, so the five vertices already there stay as they are.
  AppendRibbon({{Vec3(0), 1.0f, Vec4(1)}}, Vec3(0, 0, -5), out);
  EXPECT_EQ(out.size(), 5u);
  // One segment adds two triangles, and out is not cleared first: 5 + 6 = 11.
  AppendRibbon({{Vec3(0), 1.0f, Vec4(1)}, {Vec3(1, 0, 0), 1.0f, Vec4(1)}}, Vec3(0, 0, -5), out);
  EXPECT_EQ(out.size(), 11u);
}

TEST(Ribbon, ALocalSpaceLineFollowsItsNode) {
  World world;
  Node* node = world.CreateNode("Line");
  node->SetPosition(Vec3(10, 0, 0));
  node->SetLocalScale(Vec3(2.0f));
  auto* line = node->AddComponent<LineRenderer>();
  line->SetPositions({Vec3(0), Vec3(1, 0, 0)});
  std::vector<RibbonPoint> points;
  line->useWorldSpace = false;
  LinePoints(*line, points);
  // The node's scale applies before its position: 1 * 2 + 10 = 12.
  EXPECT_EQ(points.at(1).position, Vec3(12, 0, 0));
  line->useWorldSpace = true;
  // The same vector is passed again, so this also shows that LinePoints replaces the old points;
  // had it appended, index 1 would still hold x 12.
  LinePoints(*line, points);
  EXPECT_EQ(points.at(1).position, Vec3(1, 0, 0));
}

TEST(Ribbon, ATrailNarrowsAndFadesTowardsItsOldestPoint) {
  World world;
  Node* node = world.CreateNode("Thrown");
  auto* trail = node->AddComponent<MotionTrail>();
  trail->time = 1.0f;
  trail->width = 0.5f;
  trail->startColor = Vec4(1, 0, 0, 1);
  trail->endColor = Vec4(0, 0, 1, 0);
  for (int frame = 0; frame < 3; ++frame) {
    node->SetPosition(Vec3(static_cast<float>(frame), 0, 0));
    world.Tick(0.25f);
  }
  std::vector<RibbonPoint> points;
  // Points come oldest first. After three ticks of 0.25 the newest has age 0 and keeps the full
  // width and start colour, while the oldest has lived half of the trail's one second: 0.5 * (1 -
  // 0.5) = 0.25 wide, with alpha halfway from 1 to 0.
  TrailPoints(*trail, world.GetTime().time, points);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_NEAR(points.back().width, 0.5f, 1e-5f);
  EXPECT_EQ(points.back().color, Vec4(1, 0, 0, 1));
  EXPECT_NEAR(points.front().width, 0.25f, 1e-5f);  // half a second old of one
  EXPECT_NEAR(points.front().color.a, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine

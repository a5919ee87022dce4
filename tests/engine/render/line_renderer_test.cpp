/*
 * Checks how a line renderer keeps its list of points as the count is changed, and how it answers
 * bad input. Growing keeps the old points and adds zero ones, shrinking drops points from the end,
 * and a bad index is logged and leaves the list as it was.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

TEST(LineRenderer, KeepsTheSetPointsWhenItsCountChanges) {
  World world;
  auto* line = world.CreateNode("bornPos")->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(0, Vec3(1, 0, 0));
  line->SetPosition(1, Vec3(2, 0, 0));
  line->SetPositionCount(3);
  EXPECT_EQ(line->GetPosition(0), Vec3(1, 0, 0));
  EXPECT_EQ(line->GetPosition(2), Vec3(0, 0, 0));
  line->SetPositionCount(1);
  EXPECT_EQ(line->positions, (std::vector<Vec3>{Vec3(1, 0, 0)}));
}

TEST(LineRenderer, BadIndicesAndCountsAreReportedAndChangeNothing) {
  World world;
  auto* line = world.CreateNode("bornPos")->AddComponent<LineRenderer>();
  line->SetPositions({Vec3(1), Vec3(2)});
  LogCapture log;
  line->SetPosition(2, Vec3(9));
  line->SetPosition(-1, Vec3(9));
  EXPECT_EQ(line->GetPosition(5), Vec3(0));
  EXPECT_EQ(line->positions, (std::vector<Vec3>{Vec3(1), Vec3(2)}));
  line->SetPositionCount(-3);
  EXPECT_EQ(line->PositionCount(), 0);
  // One error for each bad call: indices 2, -1 and 5, then the count of -3, which leaves no
  // points.
  EXPECT_EQ(log.Count("error: line renderer on 'bornPos'"), 4);
  EXPECT_TRUE(log.Contains("index 2 is outside the 2 points"));
}

}  // namespace
}  // namespace engine

/*
 * Checks which past positions of a moving node its trail keeps. Each move places the node and then
 * ticks the world once, so a point's age is the number of later moves times 0.1 seconds. A point
 * is dropped for age or skipped for lying too near the last one.
 */
#include "engine/render/motion_trail.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

class MotionTrailTest : public ::testing::Test {
 protected:
  MotionTrailTest() {
    node = world.CreateNode("Sickle");
    trail = node->AddComponent<MotionTrail>();
    // Halfway between two ticks, so rounding in the summed frame times can't decide whether a
    // point stays.
    trail->time = 0.35f;
    trail->minVertexDistance = 0.5f;
  }
  void MoveTo(float x) {
    node->SetPosition(Vec3(x, 0.0f, 0.0f));
    world.Tick(kFrame);
  }
  std::vector<float> Xs() const {
    std::vector<float> xs;
    for (const auto& point : trail->Points()) xs.push_back(point.position.x);
    return xs;
  }
  World world;
  Node* node;
  MotionTrail* trail;
};

TEST_F(MotionTrailTest, RecordsTheNodesRecentPositionsOldestFirst) {
  for (float x : {1.0f, 2.0f, 2.2f, 3.0f}) MoveTo(x);  // 2.2 is too close to 2 to count
  EXPECT_EQ(Xs(), (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

TEST_F(MotionTrailTest, PointsOlderThanTheTrailTimeFallOff) {
  for (float x : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f}) MoveTo(x);
  // After the sixth move x = 3 is 0.3 s old and stays, while x = 2 is 0.4 s old and goes.
  EXPECT_EQ(Xs(), (std::vector<float>{3.0f, 4.0f, 5.0f, 6.0f}));
}

TEST_F(MotionTrailTest, SwitchingItOffClearsItAndItStartsAfreshWhenOn) {
  for (float x : {1.0f, 2.0f, 3.0f}) MoveTo(x);
  trail->SetEnabled(false);
  EXPECT_TRUE(trail->Points().empty());
  MoveTo(4.0f);
  EXPECT_TRUE(trail->Points().empty());
  trail->SetEnabled(true);
  MoveTo(5.0f);
  EXPECT_EQ(Xs(), (std::vector<float>{5.0f}));
}

}  // namespace
}  // namespace engine

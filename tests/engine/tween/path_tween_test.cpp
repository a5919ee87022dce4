// Paths: the curve through the points, constant speed, and turning the node
// to look along the way.
#include "engine/tween/tween_path.h"

#include <vector>

#include "engine/core/log.h"
#include "tween_fixture.h"

namespace engine {
namespace {

// The segments differ in length, from about 2.4 to 4.4, so a path that gave each segment the same
// share of time would not run at constant speed.
const std::vector<Vec3> kCurve = {{0, 0, 0}, {2, 1, 3}, {5, 0, 4}, {6, 3, 1}, {8, 2, 0}};

TEST(TweenPath, CatmullRomPassesThroughEveryPointAndBendsBetween) {
  const TweenPath path(kCurve, PathType::CatmullRom, 10);
  // ShareAtPoint gives the share of the length at which a point is reached, and PositionAt must
  // lead from that share back to the point.
  for (int i = 0; i < static_cast<int>(kCurve.size()); ++i) ExpectNear(path.PositionAt(path.ShareAtPoint(i)), kCurve[i]);
  const float middle = 0.5f * (path.ShareAtPoint(1) + path.ShareAtPoint(2));
  // The halfway place must lie off the chord's middle, which straight segments would fail.
  EXPECT_GT(glm::length(path.PositionAt(middle) - 0.5f * (kCurve[1] + kCurve[2])), 0.05f);
  EXPECT_GT(path.Length(), TweenPath(kCurve, PathType::Linear, 10).Length());
}

struct SpeedCase {
  PathType type;
  int resolution;
  float tolerance;  // share of the expected step
};

TEST(TweenPath, EqualSharesCoverEqualDistances) {
  // Finer sampling measures a curve better, so its speed varies less.
  const SpeedCase cases[] = {
      {PathType::Linear, 1, 1e-3f}, {PathType::CatmullRom, 10, 0.15f}, {PathType::CatmullRom, 100, 0.02f}};
  for (const SpeedCase& c : cases) {
    const TweenPath path(kCurve, c.type, c.resolution);
    constexpr int kSteps = 200;
    const float expected = path.Length() / kSteps;
    for (int i = 0; i < kSteps; ++i) {
      const float from = static_cast<float>(i) / kSteps;
      const float to = static_cast<float>(i + 1) / kSteps;
      // A straight step across a corner is shorter than the way round it.
      bool acrossCorner = false;
      // Inner points only: the two ends of the path are not corners.
      for (int k = 1; k + 1 < static_cast<int>(kCurve.size()); ++k) {
        acrossCorner = acrossCorner || (path.ShareAtPoint(k) > from && path.ShareAtPoint(k) < to);
      }
      // On a right-angled corner met in mid-step, a step of 1 would measure sqrt(0.5 * 0.5 + 0.5 *
      // 0.5) = 0.71. The smooth curve has no such corners, so none of its steps are left out.
      if (c.type == PathType::Linear && acrossCorner) continue;
      const float step = glm::length(path.PositionAt(to) - path.PositionAt(from));
      EXPECT_NEAR(step, expected, expected * c.tolerance) << c.resolution << " step " << i;
    }
  }
}

TEST(TweenPath, LinearPathSplitsItsLengthAcrossSegments) {
  // The legs are 1 and 3 long. Half of the total 4 is 2 units: the whole first leg and 1 unit up
  // the second, giving (1, 1, 0). The corner comes after 1 / 4 of the length.
  const TweenPath path({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, PathType::Linear, 10);
  EXPECT_FLOAT_EQ(path.Length(), 4.0f);
  ExpectNear(path.PositionAt(0.5f), {1.0f, 1.0f, 0.0f});  // height moves too
  ExpectNear(path.DirectionAt(0.5f), kUp);
  EXPECT_FLOAT_EQ(path.ShareAtPoint(1), 0.25f);
}

TEST(TweenPath, RepeatedPointsAndSinglePointsAreHarmless) {
  // The doubled point makes a segment of length zero, which must add nothing and not upset the
  // division into shares. From x = 1 to x = 3 the length is 2 and the middle is x = 2.
  const TweenPath repeated({{1, 1, 1}, {1, 1, 1}, {3, 1, 1}}, PathType::CatmullRom, 10);
  EXPECT_NEAR(repeated.Length(), 2.0f, 1e-4f);
  ExpectNear(repeated.PositionAt(0.5f), {2.0f, 1.0f, 1.0f}, 1e-3f);
  const TweenPath single({{4, 5, 6}}, PathType::CatmullRom, 10);
  ExpectNear(single.PositionAt(0.7f), {4.0f, 5.0f, 6.0f});
  // A single point has no direction, so callers must expect a zero vector here and not normalize
  // it blindly.
  EXPECT_EQ(single.DirectionAt(0.7f), Vec3(0.0f));
}

TEST_F(TweenTest, PathStartsWhereTheNodeStandsAndEndsOnTheLastPoint) {
  node->SetPosition(kCurve[0]);
  // The first point is left out because the tween starts its path at the node's own position.
  // Together they make up kCurve again, which is why the length below is taken from it.
  const std::vector<Vec3> points(kCurve.begin() + 1, kCurve.end());
  int completions = 0;
  tweens.Path(*node, points, 1.0f, PathType::CatmullRom, PathMode::Full3D, 10)
      .SetEase(Ease::Linear)
      .OnComplete([&] { ++completions; });
  // The node can pass a point between two frames, so the smallest distance seen is kept for each
  // point.
  std::vector<float> closest(points.size(), 1e9f);
  for (int frame = 0; frame < 60; ++frame) {
    Tick(1);
    for (std::size_t i = 0; i < points.size(); ++i) {
      closest[i] = std::min(closest[i], glm::length(node->Position() - points[i]));
    }
  }
  // One second is 60 frames, and with linear easing each covers 1 / 60 of the length. Some frame
  // must therefore fall within one such step of each point.
  const float perFrame = TweenPath(kCurve, PathType::CatmullRom, 10).Length() / 60.0f;
  for (float distance : closest) EXPECT_LT(distance, perFrame);
  EXPECT_EQ(node->Position(), kCurve.back());
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RestartingPathJumpsBackToTheFirstPoint) {
  const Vec3 first(1.0f, 0.0f, 1.0f);
  node->SetPosition(first);
  tweens.Path(*node, {first, {3, 0, 1}, {3, 0, 3}}, 0.4f, PathType::CatmullRom)
      .SetEase(Ease::Linear)
      .SetLoops(kLoopForever, LoopType::Restart);
  // 0.4 seconds are 24 frames, so this is the end of the fifth loop, where Restart has the node
  // back at the start.
  Tick(24 * 5);
  ExpectNear(node->Position(), first);
  // Half a loop further on, the node must be well away again, which shows that the looping goes
  // on.
  Tick(12);
  EXPECT_GT(glm::length(node->Position() - first), 1.0f);
}

TEST_F(TweenTest, LocalPathFollowsPointsInTheParentsSpace) {
  Node* parent = world.CreateNode("parent");
  parent->SetPosition({10.0f, 0.0f, 0.0f});
  parent->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  Node* child = world.CreateNode("child", parent);
  tweens.LocalPath(*child, {{0, 0, 2}, {0, 0, 4}}, 0.2f).SetEase(Ease::Linear);
  // 6 of 12 frames, so 2 of the 4 units along local z. The parent's quarter turn about y maps
  // local +z to world +x, hence 10 + 2 = 12.
  Tick(6);
  ExpectNear(child->LocalPosition(), {0.0f, 0.0f, 2.0f});
  ExpectNear(child->Position(), {12.0f, 0.0f, 0.0f});
  Tick(6);
  ExpectNear(child->LocalPosition(), {0.0f, 0.0f, 4.0f});
}

// A lookAhead of 0 stands for facing along the tangent. modelForward is the model's own axis that
// has to point along the way.
struct LookCase {
  const char* name;
  float lookAhead;
  Vec3 modelForward;
};

void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

class LookAheadTest : public TweenTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookAheadTest, NodeFacesAlongThePath) {
  // There and back again: the return pass faces the way back.
  const LookCase& c = GetParam();
  const std::vector<Vec3> points = {{2, 0, 2}, {4, 0, 0}, {6, 0, 2}, {6, 0, 5}};
  tweens.Path(*node, points, 1.0f, PathType::CatmullRom)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo)
      .SetLookAhead(c.lookAhead, c.modelForward);
  // Both lists begin with the pose before the first tick, so index i holds the pose after i
  // frames.
  std::vector<Vec3> positions{node->Position()};
  std::vector<Quat> rotations{node->Rotation()};
  for (int frame = 0; frame < 120; ++frame) {
    Tick(1);
    positions.push_back(node->Position());
    rotations.push_back(node->Rotation());
  }
  for (std::size_t i = 1; i + 1 < positions.size(); ++i) {
    // Frames 59 and 61 lie at the same place, one on the way out and one on the way back, so their
    // difference gives no direction of travel.
    if (i == 60) continue;  // the turning point
    const Vec3 travel = SafeNormalize(positions[i + 1] - positions[i - 1]);
    const Vec3 facing = rotations[i] * glm::normalize(c.modelForward);
    // A cosine of 0.995 allows about 6 degrees. Looking ahead cuts across bends, so that case gets
    // 0.95, about 18 degrees.
    EXPECT_GT(glm::dot(facing, travel), c.lookAhead > 0.0f ? 0.95f : 0.995f) << "frame " << i;
    EXPECT_NEAR(glm::dot(rotations[i] * kUp, kUp), 1.0f, 1e-3f) << "stays upright";
  }
}

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Orientation, LookAheadTest,
                         ::testing::Values(LookCase{"Tangent", 0.0f, kForward},
                                           LookCase{"BackwardsModel", 0.0f, -kForward},
                                           LookCase{"SidewaysModel", 0.0f, kRight},
                                           LookCase{"LookingAhead", 0.02f, kForward}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, PathWithoutLookAheadKeepsTheRotation) {
  const Quat spun = QuatFromEuler({0.0f, 33.0f, 0.0f});
  node->SetRotation(spun);
  tweens.Path(*node, {{3, 0, 0}, {3, 0, 3}}, 0.2f, PathType::CatmullRom);
  Tick(6);
  // Exact equality on a path with a bend: the rotation must not be written at all, not even to a
  // nearly equal value.
  EXPECT_EQ(node->Rotation(), spun);
}

TEST_F(TweenTest, PathWithoutPointsIsReportedAndStaysPut) {
  LogCapture log;
  node->SetPosition({1.0f, 2.0f, 3.0f});
  int completions = 0;
  // The message is expected from the call itself, before any tick, so the capture has to exist
  // first.
  tweens.Path(*node, {}, 0.1f).OnComplete([&] { ++completions; });
  EXPECT_TRUE(log.Contains("Path of node 'node' has no points"));
  Tick(6);
  EXPECT_EQ(node->Position(), Vec3(1.0f, 2.0f, 3.0f));
  // Even an empty path completes, and just once, so whatever waits for the callback still goes on.
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace engine

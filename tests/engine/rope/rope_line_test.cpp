// A rope is drawn where the simulation has it: the stretch from its start
// in one line renderer and, after a tear, the piece below in another.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/line_renderer.h"
#include "engine/rope/rope_line.h"
#include "tests/engine/rope/rope_fixture.h"

namespace engine {
namespace {

using testing_rope::RopeFixture;

struct PiecesCase {
  const char* what;
  std::vector<int> torn;                // element indices
  std::vector<std::size_t> pieceSizes;  // particles in each piece, in order
};

class RopePiecesTest : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(RopePiecesTest, SplitAtTornElements) {
  const PiecesCase& c = GetParam();
  std::vector<Vec3> particles;
  std::vector<RopeElement> elements;
  for (int i = 0; i < 6; ++i) particles.emplace_back(0.0f, -static_cast<float>(i), 0.0f);
  for (int i = 0; i < 5; ++i) elements.push_back({i, i + 1, 1.0f, false});
  for (int i : c.torn) elements[static_cast<std::size_t>(i)].torn = true;
  const std::vector<std::vector<Vec3>> pieces = RopePieces(particles, elements);
  ASSERT_EQ(pieces.size(), c.pieceSizes.size()) << c.what;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(pieces[i].size(), c.pieceSizes[i]) << c.what << " piece " << i;
  }
  // Each piece runs down the rope from where the one before it ended.
  float lastY = 1.0f;
  for (const std::vector<Vec3>& piece : pieces) {
    for (const Vec3& p : piece) {
      EXPECT_LT(p.y, lastY) << c.what;
      lastY = p.y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RopePiecesTest,
                         ::testing::Values(PiecesCase{"whole", {}, {6}},
                                           PiecesCase{"torn in the middle", {2}, {3, 3}},
                                           PiecesCase{"torn at the top", {0}, {0, 5}},
                                           PiecesCase{"torn at the bottom", {4}, {5, 0}},
                                           PiecesCase{"torn twice", {1, 3}, {2, 2, 2}}));

class RopeLineTest : public RopeFixture {};

TEST_F(RopeLineTest, DrawsTheHangingRopeAndAfterATearThePieceBelow) {
  Rope* rope = HangRope("Rope", Vec3(0.0f, 5.0f, 0.0f), 2.0f);
  Node& node = rope->GetNode();
  auto* line = node.AddComponent<LineRenderer>();
  auto* tail = world.CreateNode("Tail", &node)->AddComponent<LineRenderer>();
  auto* drawer = node.AddComponent<RopeLine>();
  drawer->tail = tail;
  Seconds(0.5f);
  ASSERT_EQ(line->PositionCount(), rope->ParticleCount());
  EXPECT_EQ(tail->PositionCount(), 0);
  const std::vector<Vec3> particles = rope->ParticlePositions();
  for (int i = 0; i < line->PositionCount(); ++i) {
    EXPECT_LT(glm::length(line->GetPosition(i) - particles[static_cast<std::size_t>(i)]), 1e-5f) << i;
  }
  ASSERT_TRUE(rope->Tear(3));
  Seconds(0.5f);
  EXPECT_EQ(line->PositionCount(), 4);
  EXPECT_EQ(tail->PositionCount(), rope->ParticleCount() - 4);
  // The loose piece falls; the drawn one falls with it.
  EXPECT_LT(tail->GetPosition(tail->PositionCount() - 1).y, 5.0f - 2.0f - 0.5f);
}

}  // namespace
}  // namespace engine

/*
 * Checks how a Rope turns its path into particles and elements in the solver's shared table, and
 * how it reports a path or setup it can't use. Ropes are made unbuilt; either the test calls Build
 * or the solver does so at its next step. Each rope then refers to its particles by solver index,
 * and those indices change when another rope leaves the table.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/log.h"
#include "tests/engine/rope/rope_fixture.h"

namespace engine::testing_rope {
namespace {

class RopeBuild : public RopeFixture {};

TEST_F(RopeBuild, APathBecomesOrderedElementsBetweenParticlesPlacedByTheNode) {
  const std::vector<Vec3> points = {Vec3(0.0f), Vec3(0.0f, -2.0f, 0.0f), Vec3(1.0f, -2.0f, 0.0f)};
  // Two path segments at resolution 4 give 8 elements and so 9 particles, with rest lengths adding
  // up to 2 + 1 = 3.
  Rope* rope = MakeRope("Rope", Vec3(3.0f, 4.0f, 0.0f), points, 4);
  rope->path[2].thickness = 3.0f;
  rope->GetNode().SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
  ASSERT_TRUE(rope->Build());

  ASSERT_EQ(rope->ParticleCount(), 9);
  ASSERT_EQ(rope->Elements().size(), 8u);
  float total = 0.0f;
  for (int i = 0; i < 8; ++i) {
    const RopeElement& element = rope->Elements()[static_cast<std::size_t>(i)];
    EXPECT_EQ(element.first, i);
    EXPECT_EQ(element.second, i + 1);
    total += element.restLength;
  }
  EXPECT_NEAR(total, 3.0f, 1e-4f);
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(rope->path[i].position, points[i]) << "control point " << i << " stays as authored";
  }
  const std::vector<Vec3> positions = rope->ParticlePositions();
  EXPECT_NEAR(glm::length(positions[8] - rope->GetNode().TransformPoint(points[2])), 0.0f, 1e-4f);
  // Local (1, -2, 0) turns to (0, -2, -1), and the node's (3, 4, 0) is added.
  EXPECT_NEAR(glm::length(positions[8] - Vec3(3.0f, 2.0f, -1.0f)), 0.0f, 1e-4f) << "turned 90 degrees: local +x is world -z";
  EXPECT_FLOAT_EQ(rope->ParticleRadius(4), rope->particleRadius);
  // Particle 6 is halfway between control points of thickness 1 and 3, so its thickness is 2.
  // Particle 4 lies on the middle point and keeps 1.
  EXPECT_FLOAT_EQ(rope->ParticleRadius(6), rope->particleRadius * 2.0f);
}

TEST_F(RopeBuild, TheSolverBuildsANewRopeAtItsNextStep) {
  Rope* rope = HangRope("Rope", Vec3(0.0f, 5.0f, 0.0f), 2.0f);
  EXPECT_FALSE(rope->IsBuilt());
  Steps(1);
  EXPECT_TRUE(rope->IsBuilt());
  EXPECT_EQ(rope->Elements().size(), 10u);
}

TEST_F(RopeBuild, EveryParticleMapsToTheRopeThatOwnsIt) {
  Rope* a = HangRope("A", Vec3(0.0f, 5.0f, 0.0f), 2.0f);
  Rope* b = HangRope("B", Vec3(2.0f, 5.0f, 0.0f), 1.0f);
  Rope* c = HangRope("C", Vec3(4.0f, 5.0f, 0.0f), 1.5f);
  Steps(1);
  for (Rope* rope : {a, b, c}) {
    for (int i = 0; i < rope->ParticleCount(); ++i) EXPECT_EQ(solver->ParticleActor(rope->SolverParticleIndex(i)), rope);
  }
  // Indices just outside the table, -1 and one past the end, give null instead of a read out of
  // bounds.
  EXPECT_EQ(solver->ParticleActor(-1), nullptr);
  EXPECT_EQ(solver->ParticleActor(static_cast<int>(solver->Particles().size())), nullptr);

  const std::vector<Vec3> before = c->ParticlePositions();
  // Removing the middle rope closes the gap at once, without a step, so C's solver indices must be
  // looked up again.
  b->SetEnabled(false);

  EXPECT_EQ(solver->Particles().size(), static_cast<std::size_t>(a->ParticleCount() + c->ParticleCount()));
  EXPECT_EQ(solver->ParticleActors().size(), solver->Particles().size());
  for (int i = 0; i < c->ParticleCount(); ++i) EXPECT_EQ(solver->ParticleActor(c->SolverParticleIndex(i)), c);
  EXPECT_EQ(c->ParticlePositions(), before) << "the later rope's particles moved down the table unchanged";
  Steps(5);
  // Constraints still pointing at C's old indices would let its end drift away from y = 3.5.
  EXPECT_NEAR(c->ParticlePositions().back().y, 5.0f - 1.5f, 0.02f) << "its constraints follow its particles";
}

TEST_F(RopeBuild, ABrokenPathLogsOneErrorAndMakesNoRope) {
  struct Case {
    const char* name;
    std::vector<Vec3> points;
    int resolution;
    const char* message;
  };
  const Case cases[] = {
      {"OnePoint", {Vec3(0.0f)}, 4, "the path needs at least 2 control points, it has 1"},
      {"NoResolution", {Vec3(0.0f), Vec3(1.0f)}, 0, "the resolution must be 1 or more, it is 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened before the rope is made and renewed for each case, so every count starts from zero.
    LogCapture log;
    Rope* rope = MakeRope(c.name, Vec3(0.0f), c.points, c.resolution);
    Steps(3);
    // Three steps but one message: a failed build must not be logged again at each step.
    EXPECT_EQ(log.Count(std::string("Rope on node '") + c.name + "': " + c.message), 1);
    EXPECT_FALSE(rope->IsBuilt());
    EXPECT_TRUE(rope->ParticlePositions().empty());
  }
}

// A plain TEST without the rope fixture, so that no solver stands above the node.
TEST(RopeWithoutSolver, SaysSoOnceAndIsNotSimulated) {
  World world;
  LogCapture log;
  Node* node = world.CreateNode("Loose");
  auto* rope = node->AddComponent<Rope>();
  // The path itself is valid, so only the lack of a solver can stop the build.
  rope->path = {{Vec3(0.0f), 1.0f}, {Vec3(1.0f), 1.0f}};
  world.Tick(kStep);
  EXPECT_EQ(log.Count("Rope on node 'Loose': there is no enabled RopeSolver on its node or above"), 1);
  EXPECT_FALSE(rope->Build());
}

}  // namespace
}  // namespace engine::testing_rope

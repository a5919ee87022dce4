#include "engine/gl/particle_quads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace engine {
namespace {

// One particle of 2 units at a known place, seen by a camera looking down
// -z with the screen's x and y along the world's.
class ParticleQuadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    node = world.CreateNode("Effect");
    system = node->AddComponent<ParticleSystem>();
    system->simulationSpace = SimulationSpace::World;
    system->emissionRate = 0.0f;
    system->bursts = {{0.0f, 1}};
    system->startSize = {2.0f, 2.0f};
    system->startSpeed = {0.0f, 0.0f};
    system->shapeRadius = 0.0f;
    node->SetPosition(Vec3(3.0f, 1.0f, 0.0f));
  }

  std::vector<ParticleVertex> Quads() {
    world.Tick(1.0f / 60.0f);
    std::vector<ParticleVertex> out;
    AppendParticleQuads(*system, view, out);
    return out;
  }

  // The largest x and y of the quad's corners, from the particle's centre.
  static Vec2 Reach(const std::vector<ParticleVertex>& quad) {
    Vec2 reach(0.0f);
    for (const ParticleVertex& v : quad) reach = glm::max(reach, glm::abs(Vec2(v.position) - Vec2(3.0f, 1.0f)));
    return reach;
  }

  World world;
  Node* node = nullptr;
  ParticleSystem* system = nullptr;
  FrameView view;
};

TEST_F(ParticleQuadsTest, ADiscIsTwoTrianglesAsWideAsTheParticleFacingTheCamera) {
  const std::vector<ParticleVertex> quad = Quads();
  ASSERT_EQ(quad.size(), 6u);
  EXPECT_NEAR(glm::distance(Reach(quad), Vec2(1.0f, 1.0f)), 0.0f, 1e-5f);
  for (const ParticleVertex& v : quad) {
    EXPECT_FLOAT_EQ(v.position.z, 0.0f) << "in the screen's plane";
    EXPECT_FLOAT_EQ(v.look, 0.0f);
  }
}

TEST_F(ParticleQuadsTest, AFlakeIsAStripThatItsRotationTurns) {
  system->look = ParticleLook::Flake;
  system->startRotation = {90.0f, 90.0f};
  const std::vector<ParticleVertex> quad = Quads();
  ASSERT_EQ(quad.size(), 6u);
  // 2 wide and 1.2 tall, stood on end by the quarter turn.
  EXPECT_NEAR(glm::distance(Reach(quad), Vec2(kFlakeAspect, 1.0f)), 0.0f, 1e-5f);
  EXPECT_TRUE(std::all_of(quad.begin(), quad.end(), [](const ParticleVertex& v) { return v.look == 1.0f; }));
}

TEST_F(ParticleQuadsTest, ParticlesTurnAtTheirSpinAndFixedRangesDrawNothingRandom) {
  system->rotationSpeed = {90.0f, 90.0f};
  world.Tick(1.0f / 60.0f);
  ASSERT_EQ(system->ParticleCount(), 1);
  const float before = system->Particles()[0].rotation;
  for (int i = 0; i < 30; ++i) world.Tick(1.0f / 60.0f);
  EXPECT_NEAR(system->Particles()[0].rotation - before, 45.0f, 1e-3f);

  // The same burst with the rotation settings left at their defaults takes
  // the same numbers from the world's random source.
  World plain;
  auto* other = plain.CreateNode("Effect")->AddComponent<ParticleSystem>();
  other->emissionRate = 0.0f;
  other->bursts = {{0.0f, 1}};
  plain.Tick(1.0f / 60.0f);
  EXPECT_EQ(plain.GetRandom().Range(0, 1 << 30), world.GetRandom().Range(0, 1 << 30));
}

}  // namespace
}  // namespace engine

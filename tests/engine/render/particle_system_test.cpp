/*
 * Runs ParticleSystem inside a real World and checks emission, lifetime, motion, colour, size,
 * scaling and repeatability. Most tests share a fixture whose system is silent and motionless, so
 * the particles seen come from what the test turns on. They set fields first, advance the world by
 * whole frames, then read the particle list. Expected values are worked out from each particle's
 * own age, not from the time run, because the two need not agree to the frame. The last tests
 * build their own worlds, since they compare separate runs.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A system that only does what a test turns on: no rate, no gravity,
// long-lived particles at rest.
class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() {
    node = world.CreateNode("Effect");
    system = node->AddComponent<ParticleSystem>();
    system->emissionRate = 0.0f;
    system->startSpeed = {0.0f, 0.0f};
    system->startLifetime = {100.0f, 100.0f};
    // With no radius and no start speed a particle is born at the node and stays there, which the
    // exact positions in the gravity and space tests rely on.
    system->shapeRadius = 0.0f;
  }
  void RunSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a quotient such as 23.9999 doesn't lose
    // one. 0.4 s gives 24 frames and 0.1 s gives 6; less than half a frame runs none.
    for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) world.Tick(kFrame);
  }
  World world;
  Node* node;
  ParticleSystem* system;
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountWhenTheCycleReachesTheirTime) {
  system->bursts = {{0.0f, 30}, {0.5f, 12}};
  system->looping = false;
  system->duration = 2.0f;
  struct Step {
    float seconds;
    int expected;
  };
  // The steps add up: 1 frame, then 25 (0.42 s, before the second burst), 31 (0.52 s, after it)
  // and 121 (2.02 s, past the duration). The last shows that a system that doesn't loop won't
  // burst again. Lifetimes of 100 s keep earlier particles in the count.
  for (const Step& step : {Step{kFrame, 30}, Step{0.4f, 30}, Step{0.1f, 42}, Step{1.5f, 42}}) {
    RunSeconds(step.seconds);
    EXPECT_EQ(system->ParticleCount(), step.expected) << "at " << world.GetTime().time << " s";
  }
}

TEST_F(ParticleSystemTest, ALoopingSystemRepeatsItsBurstsEveryCycle) {
  system->bursts = {{0.0f, 5}};
  system->duration = 1.0f;
  RunSeconds(2.5f);
  // Cycles begin at 0, 1 and 2 s, so three bursts of 5 have fired by 2.5 s. Looping is not set
  // here: the test relies on it being on by default.
  EXPECT_EQ(system->ParticleCount(), 15);
}

TEST_F(ParticleSystemTest, TheRateEmitsEvenlyOverTime) {
  system->emissionRate = 30.0f;
  RunSeconds(1.0f);
  // The rate is half a particle per frame, so fractions must carry over between frames. One
  // particle of slack covers rounding at the last frame.
  EXPECT_NEAR(system->ParticleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
  system->bursts = {{0.0f, 10}};
  system->looping = false;
  system->duration = 1.0f;
  system->startLifetime = {0.5f, 0.5f};
  // 27 frames end just before the lifetime of 0.5 s, the next 6 just after it at 0.55 s, and the
  // final 30 at 1.05 s, past the cycle. Stopping needs both conditions: the cycle over and no
  // particles left.
  RunSeconds(0.45f);
  EXPECT_EQ(system->ParticleCount(), 10);
  for (const Particle& p : system->Particles()) EXPECT_LT(p.age, p.lifetime);
  RunSeconds(0.1f);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_TRUE(system->IsPlaying()) << "the cycle of 1 s is not over";
  RunSeconds(0.5f);
  EXPECT_FALSE(system->IsPlaying()) << "a finished one-shot with no particles left stops";
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownByTheModifier) {
  system->bursts = {{0.0f, 1}};
  system->gravityModifier = 2.0f;
  RunSeconds(1.0f);
  ASSERT_EQ(system->ParticleCount(), 1);
  const Particle& p = system->Particles()[0];
  EXPECT_NEAR(p.velocity.y, -2.0f * ParticleSystem::kGravity * p.age, 1e-3f);
  // The closed form assumes continuous motion, while the system moves in frames, so the height
  // gets a much wider tolerance than the velocity.
  EXPECT_NEAR(system->WorldPosition(p).y, -0.5f * 2.0f * ParticleSystem::kGravity * p.age * p.age, 0.2f);
  EXPECT_FLOAT_EQ(p.velocity.x, 0.0f);
}

TEST_F(ParticleSystemTest, GravityFallsDownInTheWorldEvenForALocalSystemThatIsTurned) {
  system->bursts = {{0.0f, 1}};
  system->gravityModifier = 1.0f;
  system->simulationSpace = SimulationSpace::Local;
  node->SetEulerAngles(Vec3(-90.0f, 180.0f, 0.0f));  // how the explosions are placed
  RunSeconds(0.5f);
  ASSERT_EQ(system->ParticleCount(), 1);
  const Vec3 fallen = system->WorldPosition(system->Particles()[0]);
  EXPECT_LT(fallen.y, -0.5f);
  // Gravity applied along the node's own down axis would come out along world z after this turn,
  // so x and z staying at 0 shows it was converted into local space.
  EXPECT_NEAR(fallen.x, 0.0f, 1e-4f);
  EXPECT_NEAR(fallen.z, 0.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindWhileLocalOnesMoveWithTheSystem) {
  struct Case {
    SimulationSpace space;
    Vec3 expected;
  };
  for (const Case& c : {Case{SimulationSpace::World, Vec3(1, 2, 3)}, Case{SimulationSpace::Local, Vec3(6, 2, 3)}}) {
    // Both cases reuse one system. Without Clear the first case's long-lived particles would still
    // be counted, and after Stop, Play has to start a cycle again for the burst at time 0 to fire.
    system->Clear();
    system->Stop();
    system->simulationSpace = c.space;
    system->bursts = {{0.0f, 3}};
    node->SetPosition(Vec3(1, 2, 3));
    system->Play();
    RunSeconds(kFrame);
    // The node moves 5 units after the burst. World particles must stay at x = 1, while local ones
    // are carried to x = 6.
    node->SetPosition(Vec3(6, 2, 3));
    RunSeconds(kFrame);
    ASSERT_EQ(system->ParticleCount(), 3);
    for (const Particle& p : system->Particles()) {
      const Vec3 at = system->WorldPosition(p);
      EXPECT_NEAR(glm::distance(at, c.expected), 0.0f, 1e-4f) << "space " << static_cast<int>(c.space);
    }
  }
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsParticlesLiveAndClearRemovesThem) {
  system->emissionRate = 60.0f;
  RunSeconds(0.5f);
  // About 30 by now. The later count is compared with this one, so the test doesn't depend on how
  // the rate rounds.
  const int emitted = system->ParticleCount();
  ASSERT_GT(emitted, 0);
  system->Stop();
  EXPECT_FALSE(system->IsPlaying());
  RunSeconds(0.5f);
  EXPECT_EQ(system->ParticleCount(), emitted);
  system->Clear();
  EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, WithoutPlayOnAwakeNothingHappensUntilPlay) {
  Node* other = world.CreateNode("Idle");
  // The node is inactive while the component is added, so playOnAwake is already false when the
  // node wakes it.
  other->SetActive(false);
  auto* idle = other->AddComponent<ParticleSystem>();
  idle->playOnAwake = false;
  idle->bursts = {{0.0f, 4}};
  other->SetActive(true);
  RunSeconds(0.2f);
  EXPECT_FALSE(idle->IsPlaying());
  EXPECT_EQ(idle->ParticleCount(), 0);
  idle->Play();
  RunSeconds(kFrame);
  // This system keeps its default rate, unlike the fixture's, so only one frame is run and the
  // count is the burst alone.
  EXPECT_EQ(idle->ParticleCount(), 4);
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanMaxParticles) {
  system->maxParticles = 25;
  system->bursts = {{0.0f, 40}};
  // The burst already overflows the cap, and the rate would add about 50 more. No particle dies in
  // this time, so no room is freed.
  system->emissionRate = 100.0f;
  RunSeconds(0.5f);
  EXPECT_EQ(system->ParticleCount(), 25);
}

TEST_F(ParticleSystemTest, ColorGoesFromStartToEndOverALife) {
  system->bursts = {{0.0f, 1}};
  system->startLifetime = {1.0f, 1.0f};
  system->startColor = Vec4(1, 0, 0, 1);
  system->endColor = Vec4(0, 0, 1, 0);
  system->colorOverLifetime = true;
  RunSeconds(0.5f);
  ASSERT_EQ(system->ParticleCount(), 1);
  const Particle& p = system->Particles()[0];
  const float t = p.age / p.lifetime;
  EXPECT_NEAR(p.color.r, 1.0f - t, 1e-5f);
  EXPECT_NEAR(p.color.b, t, 1e-5f);
}

TEST_F(ParticleSystemTest, APaletteGivesEachParticleOneOfItsColorsAndFadesFromIt) {
  const std::vector<Vec4> palette = {Vec4(1, 0, 0, 1), Vec4(0, 1, 0, 1), Vec4(0, 0, 1, 1)};
  system->startColors = palette;
  system->bursts = {{0.0f, 60}};
  system->startLifetime = {1.0f, 1.0f};
  system->endColor = Vec4(1, 1, 1, 0);
  system->colorOverLifetime = true;
  RunSeconds(kFrame);
  ASSERT_EQ(system->ParticleCount(), 60);
  std::vector<int> seen(palette.size(), 0);
  for (const Particle& p : system->Particles()) {
    // The exact comparison works because startColor keeps the palette entry untouched; the fade is
    // written to color.
    const auto match = std::find(palette.begin(), palette.end(), p.startColor);
    ASSERT_NE(match, palette.end()) << "a color outside the palette";
    ++seen[static_cast<std::size_t>(match - palette.begin())];
    const float t = p.age / p.lifetime;
    EXPECT_NEAR(glm::distance(p.color, glm::mix(p.startColor, system->endColor, t)), 0.0f, 1e-5f);
  }
  // With even draws, the chance that 60 particles all miss a given colour is (2/3)^60, far below
  // one in a billion.
  for (int count : seen) EXPECT_GT(count, 0) << "every color of the palette is drawn";
}

TEST_F(ParticleSystemTest, SizeGoesFromStartToItsEndMultipleOverALife) {
  system->bursts = {{0.0f, 1}};
  system->startLifetime = {1.0f, 1.0f};
  system->startSize = {0.2f, 0.2f};
  system->endSizeMultiplier = 4.0f;
  RunSeconds(0.5f);
  ASSERT_EQ(system->ParticleCount(), 1);
  const Particle& p = system->Particles()[0];
  // The size runs from 0.2 to 0.8. At half its life the factor is 1 + 3 * 0.5 = 2.5, which gives
  // 0.5.
  EXPECT_NEAR(p.size, 0.2f * (1.0f + 3.0f * p.age / p.lifetime), 1e-5f);
}

// The same burst placed at scale 1 and at 2.5: in world space the bigger one's
// particles are 2.5 times as big, as fast and as far from its centre.
TEST(ParticleSystemScale, AWorldSpaceEffectGrowsWithItsNodesScale) {
  // Neither run seeds its world, so the comparison needs two new worlds to draw the same numbers.
  // Otherwise the directions and offsets would differ by more than the scale.
  auto burst = [](float scale) {
    World world;
    Node* node = world.CreateNode("Boom");
    node->SetLocalScale(Vec3(scale));
    auto* system = node->AddComponent<ParticleSystem>();
    system->emissionRate = 0.0f;
    system->bursts = {{0.0f, 1}};
    system->shape = ParticleShape::Sphere;
    system->shapeRadius = 0.5f;
    system->startSpeed = {2.0f, 2.0f};
    system->startSize = {0.3f, 0.3f};
    system->startLifetime = {10.0f, 10.0f};
    system->simulationSpace = SimulationSpace::World;
    system->Simulate(kFrame);
    // Returned by value, because the world and its system are destroyed when the lambda ends. at()
    // throws if nothing was emitted.
    return system->Particles().at(0);
  };
  const Particle small = burst(1.0f);
  const Particle big = burst(2.5f);
  EXPECT_NEAR(big.size, 2.5f * small.size, 1e-5f);
  EXPECT_NEAR(glm::length(big.velocity), 2.5f * glm::length(small.velocity), 1e-4f);
  // The node sits at the origin, so the length of a position is the distance from the effect's
  // centre.
  EXPECT_NEAR(glm::length(big.position), 2.5f * glm::length(small.position), 1e-4f);
}

TEST(ParticleSystemDeterminism, ParticlesLeaveTheGamesRandomSequenceAlone) {
  World world;
  world.GetRandom().Seed(3);
  auto* system = world.CreateNode("Sparks")->AddComponent<ParticleSystem>();
  system->startSpeed = {1.0f, 4.0f};
  for (int i = 0; i < 10; ++i) world.Tick(kFrame);
  ASSERT_GT(system->ParticleCount(), 0);
  Random untouched;
  untouched.Seed(3);
  // Both generators start from seed 3. A single draw by the particles from the game's generator
  // would shift its sequence and almost surely change this number.
  EXPECT_EQ(world.GetRandom().Range(0, 1000000), untouched.Range(0, 1000000));
}

TEST(ParticleSystemDeterminism, TheSameSeedGivesTheSameParticles) {
  auto run = [](std::uint32_t seed) {
    World world;
    // Seeded before the system exists, so no particle can draw from an earlier state.
    world.GetEffectsRandom().Seed(seed);
    auto* system = world.CreateNode("Sparks")->AddComponent<ParticleSystem>();
    system->startSpeed = {1.0f, 4.0f};
    system->startSize = {0.1f, 0.3f};
    system->shape = ParticleShape::Sphere;
    for (int i = 0; i < 30; ++i) world.Tick(kFrame);
    std::vector<Vec3> positions;
    for (const Particle& p : system->Particles()) positions.push_back(p.position);
    return positions;
  };
  const auto first = run(7);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, run(7));
  EXPECT_NE(first, run(8));
}

}  // namespace
}  // namespace engine

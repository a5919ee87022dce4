/*
 * Checks how ParticleManager places copies of its effect templates and removes them again. An
 * effect is created by template index under an optional parent, at a world or a local placement,
 * and carries a timer that destroys it. The fixture's parent is moved, turned and scaled, so that
 * mixing up local and world values gives visibly wrong numbers. The later tests follow the timers:
 * each on its own, cut short by the parent's end, and not created for a bad index.
 */
#include "game/effects/particle_manager.h"

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::FixturePath;
using testing::GameHarness;

// Placement passes through the parent's turn and scale and picks up rounding on the way, so exact
// equality would be too strict.
void ExpectNear(const engine::Vec3& a, const engine::Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class ParticleManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = game.World().CreateNode("ParticleManager")->AddComponent<ParticleManager>();
    // Slot 0 is left empty on purpose of the index test; slot 1 is the one that can be created.
    manager->particleSystems = {nullptr, game.Content().LoadTemplateOrThrow("Effects/Spark")};
    parent = game.World().CreateNode("parent");
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({3, 3, 3});
  }
  GameHarness game{{FixturePath("game-flow")}};
  ParticleManager* manager = nullptr;
  engine::Node* parent = nullptr;
};

TEST_F(ParticleManagerTest, WorldPlacementIsExactUnderAnyParentAndTheEffectPlays) {
  // The last argument is false, so the scale of 0.8 is ignored. The effect keeps its template's
  // world scale of 2 although the parent is scaled by 3, which means its local scale has to make
  // up for the parent's.
  engine::Node* effect = manager->CreateParticleSystem(1, parent, {1, 2, 3}, engine::QuatFromEuler({0, 45, 0}),
                                                       engine::Vec3(0.8f), 3.0f, false);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->Parent(), parent);
  ExpectNear(effect->Position(), {1, 2, 3});
  ExpectNear(effect->EulerAngles(), {0, 45, 0});
  ExpectNear(effect->LossyScale(), {2, 2, 2});  // not applied: the template's own (world) scale stays
  EXPECT_TRUE(effect->GetComponent<engine::ParticleSystem>()->IsPlaying());
}

TEST_F(ParticleManagerTest, LocalPlacementAndAppliedScale) {
  engine::Node* effect = manager->CreateLocalParticleSystem(1, parent, {0, 0, 1}, engine::IdentityQuat(),
                                                            engine::Vec3(0.7f), 3.0f, true);
  ExpectNear(effect->LocalPosition(), {0, 0, 1});
  // Turned by 90 degrees about y, the parent's z axis points along world x. One unit along it is 3
  // units under the parent's scale, so the effect stands at 10 + 3 = 13.
  ExpectNear(effect->Position(), {13, 0, 0});
  ExpectNear(effect->LocalScale(), engine::Vec3(0.7f));
}

TEST_F(ParticleManagerTest, EachEffectIsDestroyedOnItsOwnTimer) {
  engine::Ref<engine::Node> first =
      manager->CreateParticleSystem(1, nullptr, {}, engine::IdentityQuat(), engine::Vec3(1), 1.0f, false);
  engine::Ref<engine::Node> second =
      manager->CreateParticleSystem(1, nullptr, {}, engine::IdentityQuat(), engine::Vec3(1), 2.0f, false);
  game.RunSeconds(1.05);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  game.RunSeconds(1.0);
  EXPECT_FALSE(second);
}

TEST_F(ParticleManagerTest, EffectGoesWithItsParentAndTheTimerLaterDoesNothing) {
  engine::Ref<engine::Node> effect =
      manager->CreateParticleSystem(1, parent, {}, engine::IdentityQuat(), engine::Vec3(1), 1.0f, false);
  game.World().Destroy(parent);
  game.Tick();
  EXPECT_FALSE(effect);
  // Runs past the moment when the 1 s timer would have destroyed the effect, which went with its
  // parent long before. Getting through these frames is the check.
  game.RunSeconds(1.5);
  SUCCEED();
}

// A timer of a million seconds would not end by itself during a game. It has to notice that its
// effect is gone, or each such mark would leave a routine behind in the world.
TEST_F(ParticleManagerTest, ALongTimerEndsWithTheEffectItWouldDestroy) {
  const std::size_t before = game.World().Routines().Count();
  for (int mark = 0; mark < 3; ++mark) {
    manager->CreateParticleSystem(1, parent, {}, engine::IdentityQuat(), engine::Vec3(1), 1000000.0f, false);
  }
  EXPECT_EQ(game.World().Routines().Count(), before + 3);
  game.World().Destroy(parent);
  game.Tick();
  // The first frame finishes the destruction; the second gives the timers a turn in which to find
  // their effect gone and end.
  game.Tick();
  EXPECT_EQ(game.World().Routines().Count(), before) << "the timers of marks gone with their level stay";
}

TEST_F(ParticleManagerTest, IndexOutsideTheTemplatesCreatesNothing) {
  // One below the range, the empty slot 0, the first index past the two slots, and one far
  // outside. With no parent given, an effect made by mistake would show up as an extra root node.
  for (int index : {-1, 0, 2, 99}) {
    EXPECT_EQ(manager->CreateParticleSystem(index, nullptr, {}, engine::IdentityQuat(), engine::Vec3(1), 1.0f, false),
              nullptr);
  }
  EXPECT_EQ(game.World().RootNodes().size(), 2u);  // the manager and the parent only
}

}  // namespace
}  // namespace game

// A sickle whose body the physics stops before its look-ahead rays see
// anything still comes to an end: its collider reaches further ahead than
// one step's rays, so it can come to rest against a surface that its rays
// fall just short of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "game/core/scene_vocabulary.h"
#include "game/projectiles/move.h"
#include "tests/game/support/game_harness.h"

namespace game {
namespace {

using testing::GameHarness;
using testing::ShippedContentPath;

// Where the sickle starts, and how far it flies along +z in one physics
// step (15 units per second, 0.02 s): its rays reach this far ahead.
const engine::Vec3 kStart{0.0f, 1.0f, 0.0f};
constexpr float kStepTravel = 0.3f;

// A level with a spawn parent, a sickle thrown along +z and a wall across
// its path whose near face lies `faceDistance` ahead of the start.
class BlockedFlight {
 public:
  BlockedFlight(float faceDistance, int layer, const std::string& tag) {
    engine::Node* wall = game.World().CreateNode("Wall");
    wall->SetPosition(kStart + engine::Vec3(0.0f, 0.0f, faceDistance + kWallThickness / 2.0f));
    wall->SetLayer(layer);
    wall->SetTag(tag);
    wall->AddComponent<engine::BoxCollider>()->size = {6.0f, 2.0f, kWallThickness};
    engine::Node* node = engine::Instantiate(game.World(), *game.Content().LoadTemplateOrThrow("Weapons/Sickle"),
                                             spawn, kStart, engine::IdentityQuat());
    sickle = node->GetComponent<Move>();
    sickle->Init(0.0f, AttackType::Sickle);
  }

  GameHarness game{{ShippedContentPath()}};
  engine::Node* spawn = game.World().CreateNode("Spawn", game.World().CreateNode("Level"));
  engine::Ref<Move> sickle;

 private:
  static constexpr float kWallThickness = 0.5f;
};

// Face distances spread over one step's travel from the eleventh step on,
// so that some approaches end a step just short of the face, within the
// reach of the sickle's collider but beyond its rays.
std::vector<float> FaceDistances() {
  std::vector<float> distances;
  for (int i = 0; i < 30; ++i) distances.push_back(3.0f + kStepTravel * static_cast<float>(i) / 30.0f);
  return distances;
}

TEST(BlockedSickleTest, EndBoundaryEndsTheSickleWhereverItsLastStepStops) {
  for (const float face : FaceDistances()) {
    BlockedFlight flight(face, layers::kBurstSurface, tags::kEnd);
    // At 15 units per second it reaches the face in about 0.22 s and must
    // end there, not linger against it.
    flight.game.RunSeconds(0.3);
    EXPECT_FALSE(flight.sickle) << "face " << face << " ahead";
    EXPECT_EQ(flight.spawn->ChildCount(), 0) << "face " << face << " ahead";
  }
}

TEST(BlockedSickleTest, ReflectingSurfaceTheBodyReachesFirstStillSendsTheSickleBack) {
  for (const float face : FaceDistances()) {
    BlockedFlight flight(face, layers::kBurstSurface, tags::kUntagged);
    for (int frame = 0; frame < 60 && flight.sickle && flight.sickle->LifeLeft() == 20; ++frame) flight.game.Tick();
    ASSERT_TRUE(flight.sickle) << "face " << face << " ahead";
    EXPECT_EQ(flight.sickle->LifeLeft(), 19) << "face " << face << " ahead";
    EXPECT_NEAR(flight.sickle->Angle(), 180.0f, 1.01f) << "face " << face << " ahead";
    // Sent back, it flies away from the surface.
    flight.game.RunSeconds(0.2);
    EXPECT_LT(flight.sickle->GetNode().Position().z, face - 1.0f) << "face " << face << " ahead";
  }
}

TEST(BlockedSickleTest, SickleHeldStillBySomethingItsRaysDoNotSeeEndsSoonAfter) {
  // A solid prop on a layer that stops the aim line but not the look-ahead:
  // the rays pass it by, the body cannot pass it.
  BlockedFlight flight(3.1f, layers::kAimStop, tags::kUntagged);
  flight.game.RunSeconds(0.5);
  ASSERT_TRUE(flight.sickle);
  EXPECT_LT(flight.sickle->GetNode().Position().z, 3.1f);  // resting against the prop
  EXPECT_EQ(flight.sickle->LifeLeft(), 20);
  flight.game.RunSeconds(1.0);
  EXPECT_FALSE(flight.sickle);
  EXPECT_EQ(flight.spawn->ChildCount(), 0);
}

}  // namespace
}  // namespace game

/*
 * Checks which instances SceneCollector puts into the opaque draw lists, and with what placement
 * and colour. The skinned tests share a fixture that builds a two-bone skeleton; they change the
 * bones, collect again and look in the list of the piece's shape. The flash test does the same
 * with a plain mesh renderer and its material. Within a test the same lists are passed to each
 * Collect, so an instance left over from an earlier call would show up as a failure.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/gl/scene_collector.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

// A skinned mesh whose two pieces ride on two bones of a small skeleton.
class SkinnedPiecesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hips = world.CreateNode("Hips");
    hips->SetPosition(Vec3(1.0f, 0.0f, 0.0f));
    // The head is a child of the hips, so it stands at (1, 2, 0) in the world and moves along with
    // them.
    head = world.CreateNode("Head", hips);
    head->SetLocalPosition(Vec3(0.0f, 2.0f, 0.0f));
    head->SetLocalEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
    skinned = world.CreateNode("Look")->AddComponent<SkinnedMeshRenderer>();
    skinned->bones = {Ref<Node>(hips), Ref<Node>(head)};
    // The first argument is an index into bones: the capsule rides on the hips, the sphere on the
    // head.
    skinned->pieces = {Piece(0, PrimitiveShape::Capsule, Vec3(0.0f, -0.5f, 0.0f)),
                       Piece(1, PrimitiveShape::Sphere, Vec3(0.0f, 1.0f, 0.0f))};
  }

  static SkinnedPiece Piece(int bone, PrimitiveShape shape, const Vec3& offset) {
    return SkinnedPiece{bone, shape, glm::translate(Mat4(1.0f), offset)};
  }

  // Where the centre of the collected instance of `shape` lies; one expected.
  Vec3 CentreOf(PrimitiveShape shape) {
    collector.Collect(world, lists);
    const auto& instances = lists.opaque[ShapeIndex(shape)];
    EXPECT_EQ(instances.size(), 1u);
    // Column 3 of a glm matrix holds its translation. EXPECT_EQ does not stop the test, so an
    // empty list must not reach front(); the NAN makes the caller's distance check fail instead.
    return instances.empty() ? Vec3(NAN) : Vec3(instances.front().model[3]);
  }

  World world;
  Node* hips = nullptr;
  Node* head = nullptr;
  SkinnedMeshRenderer* skinned = nullptr;
  SceneCollector collector;
  DrawLists lists;
};

TEST_F(SkinnedPiecesTest, EachPieceIsPlacedInTheSpaceOfItsBone) {
  EXPECT_NEAR(glm::distance(CentreOf(PrimitiveShape::Capsule), Vec3(1.0f, -0.5f, 0.0f)), 0.0f, 1e-5f);
  // The head turned 90 degrees about z carries its piece's +y offset onto -x.
  EXPECT_NEAR(glm::distance(CentreOf(PrimitiveShape::Sphere), Vec3(0.0f, 2.0f, 0.0f)), 0.0f, 1e-5f);
}

TEST_F(SkinnedPiecesTest, PiecesFollowTheirBonesFromFrameToFrame) {
  // Collects once in the old pose, so that a placement kept from this call would be caught below.
  CentreOf(PrimitiveShape::Sphere);
  hips->SetPosition(Vec3(1.0f, 3.0f, 0.0f));
  EXPECT_NEAR(glm::distance(CentreOf(PrimitiveShape::Sphere), Vec3(0.0f, 5.0f, 0.0f)), 0.0f, 1e-5f);
}

TEST_F(SkinnedPiecesTest, APieceWithoutItsBoneIsNotDrawn) {
  head->SetActive(false);
  collector.Collect(world, lists);
  EXPECT_TRUE(lists.opaque[ShapeIndex(PrimitiveShape::Sphere)].empty()) << "inactive bone";

  head->SetActive(true);
  // The sphere still names bone 1, which no longer exists, while the capsule on bone 0 must still
  // be drawn.
  skinned->bones.resize(1);  // a shorter skeleton took the bones over
  collector.Collect(world, lists);
  EXPECT_TRUE(lists.opaque[ShapeIndex(PrimitiveShape::Sphere)].empty()) << "bone index past the end";
  EXPECT_EQ(lists.opaque[ShapeIndex(PrimitiveShape::Capsule)].size(), 1u);

  world.Destroy(hips);
  world.Tick(0.0f);
  collector.Collect(world, lists);
  EXPECT_TRUE(lists.opaque[ShapeIndex(PrimitiveShape::Capsule)].empty()) << "destroyed bone";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Each channel moves towards 1 by the flash's share of what is left: at 0.5 red goes from 0.8 to
// 0.9 and green from 0.2 to 0.6. The material is held by shared pointer, so writing the flash into
// it would change it for each of its other holders too.
TEST(HitFlash, PushesTheDrawnColorToWhiteAndLeavesTheMaterialAlone) {
  World world;
  auto* mesh = world.CreateNode("Enemy")->AddComponent<MeshRenderer>();
  auto material = std::make_shared<Material>();
  material->color = Vec4(0.8f, 0.2f, 0.1f, 1.0f);
  mesh->materials.push_back(material);
  SceneCollector collector;
  DrawLists lists;
  for (const float flash : {0.0f, 0.5f, 1.0f}) {
    mesh->flash = flash;
    collector.Collect(world, lists);
    const MeshInstance& drawn = lists.opaque[ShapeIndex(PrimitiveShape::Box)].at(0);
    EXPECT_NEAR(drawn.color.r, 0.8f + 0.2f * flash, 1e-5f) << flash;
    EXPECT_NEAR(drawn.color.g, 0.2f + 0.8f * flash, 1e-5f) << flash;
    EXPECT_NEAR(drawn.emission.g, flash, 1e-5f) << "lit from within, whatever light falls on it";
  }
  EXPECT_EQ(material->color, Vec4(0.8f, 0.2f, 0.1f, 1.0f));
}

}  // namespace
}  // namespace engine

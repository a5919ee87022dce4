// The built-in shapes' meshes: their size, outward winding and outline normals.
#include <gtest/gtest.h>

#include <vector>

#include "engine/gl/primitive_meshes.h"

namespace engine {
namespace {

// One built-in shape with the half size its mesh must reach along each axis; the plane is flat, so
// its y is 0.
struct ShapeCase {
  PrimitiveShape shape;
  const char* name;
  Vec3 halfExtent;  // world units
};

// The shape of the case cut at each detail the renderer uses.
class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {
 protected:
  // Both cuts go through the same checks, so the coarse one must also reach the full box and wind
  // outwards.
  std::vector<MeshData> Meshes() const {
    return {BuildPrimitiveMesh(GetParam().shape, kFineDetail), BuildPrimitiveMesh(GetParam().shape, kCoarseDetail)};
  }
};

TEST_P(PrimitiveMeshTest, FillsItsDocumentedBoxCentredOnTheOrigin) {
  for (const MeshData& mesh : Meshes()) {
    // Starts inverted, so an empty mesh fails the comparison below.
    Vec3 low(1e9f), high(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(high[axis], GetParam().halfExtent[axis], 1e-4f) << "axis " << axis;
      EXPECT_NEAR(low[axis], -GetParam().halfExtent[axis], 1e-4f) << "axis " << axis;
    }
  }
}

TEST_P(PrimitiveMeshTest, EveryTriangleWindsAboutItsOutwardNormal) {
  for (const MeshData& mesh : Meshes()) {
    ASSERT_FALSE(mesh.indices.empty());
    // Whole triples keep the i + 1 and i + 2 reads below in range.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const MeshVertex& a = mesh.vertices.at(mesh.indices[i]);
      const MeshVertex& b = mesh.vertices.at(mesh.indices[i + 1]);
      const MeshVertex& c = mesh.vertices.at(mesh.indices[i + 2]);
      // Points to the side from which a, b, c run counter-clockwise; its length is twice the
      // triangle's area.
      const Vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
      // Catches slivers whose corners coincide, as can happen where rings of vertices close at a
      // pole.
      ASSERT_GT(glm::length(facing), 1e-7f) << "triangle " << i / 3 << " has no area";
      // The corner normals are summed because on a curved shape they differ from each other and
      // from the flat face.
      EXPECT_GT(glm::dot(facing, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
    }
  }
}

TEST_P(PrimitiveMeshTest, VerticesAtOnePlaceShareOneOutlineNormal) {
  for (const MeshData& mesh : Meshes()) {
    for (const MeshVertex& v : mesh.vertices) {
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      EXPECT_NEAR(glm::length(v.outlineNormal), 1.0f, 1e-4f);
      // Compares all pairs, because hard edges repeat a position with different shading normals.
      // If their outline normals differed too, pushing the copies outwards would tear the outline
      // open there.
      for (const MeshVertex& w : mesh.vertices) {
        if (glm::distance(v.position, w.position) < 1e-5f) {
          EXPECT_LT(glm::distance(v.outlineNormal, w.outlineNormal), 1e-4f);
        }
      }
    }
  }
}

// The last argument names each case after its shape; test names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest,
                         ::testing::Values(ShapeCase{PrimitiveShape::Box, "Box", {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Capsule, "Capsule", {0.5f, 1.0f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Cylinder, "Cylinder", {0.5f, 1.0f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Plane, "Plane", {5.0f, 0.0f, 5.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveMesh, ABoxCornerPushesItsOutlineOutDiagonally) {
  const MeshData mesh = BuildPrimitiveMesh(PrimitiveShape::Box);
  for (const MeshVertex& v : mesh.vertices) {
    // The corner (0.5, 0.5, 0.5) must push along (0.577, 0.577, 0.577), not along any one face's
    // normal.
    EXPECT_LT(glm::distance(v.outlineNormal, glm::normalize(v.position)), 1e-4f);
  }
}

}  // namespace
}  // namespace engine

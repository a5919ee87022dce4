/*
 * Tests the ray and bounds functions on bare shapes, with no world or nodes. Two helper functions
 * build a capsule and a turned box at the origin, and a table of named cases sends rays at them,
 * with distances and normals worked out by hand.
 */
#include "engine/physics/shape_geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

ShapeGeometry Capsule() {
  ShapeGeometry shape;
  shape.kind = ShapeKind::Capsule;
  shape.radius = 0.5f;
  shape.halfSegment = 1.0f;  // cap centres at y = -1 and 1
  shape.axis = 1;
  return shape;
}

ShapeGeometry TurnedBox() {
  ShapeGeometry shape;
  shape.kind = ShapeKind::Box;
  shape.halfExtents = Vec3(1.0f, 1.0f, 1.0f);
  // The turn brings the vertical edges onto the x and z axes, sqrt 2 from the centre; the height
  // is unchanged.
  shape.rotation = AngleAxis(45.0f, kUp);
  return shape;
}

struct RayCase {
  std::string name;
  ShapeGeometry shape;
  Vec3 origin;
  Vec3 direction;
  float maxDistance;
  bool hits;
  float distance;
  Vec3 normal;
};

class RayEnterShapeTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayEnterShapeTest, EntersAtTheExpectedDistanceWithOutwardNormal) {
  const RayCase& c = GetParam();
  // The direction is normalized first so that the entry distance is in world units.
  const auto entry = RayEnterShape(c.shape, c.origin, SafeNormalize(c.direction), c.maxDistance);
  ASSERT_EQ(entry.has_value(), c.hits);
  // On a miss the distance and normal in the table are only fillers and are not compared.
  if (!c.hits) return;
  EXPECT_NEAR(entry->distance, c.distance, 1e-5f);
  EXPECT_NEAR(glm::length(entry->normal - c.normal), 0.0f, 1e-5f);
}

const float kDiagonal = std::sqrt(2.0f);

// For CapsuleCapEdge the ray passes 0.3 above the cap centre at y = 1, so it enters at x =
// -sqrt(0.25 - 0.09) = -0.4, after 4.6, with normal (-0.4, 0.3) / 0.5 = (-0.8, 0.6).
// CapsuleTooShort stops at 4.4, just before the side at 4.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RayEnterShapeTest,
    ::testing::Values(RayCase{"CapsuleSide", Capsule(), Vec3(-5, 0.5f, 0), kRight, 10, true, 4.5f, -kRight},
                      RayCase{"CapsuleTopCap", Capsule(), Vec3(0, 5, 0), -kUp, 10, true, 3.5f, kUp},
                      RayCase{"CapsuleCapEdge", Capsule(), Vec3(-5, 1.3f, 0), kRight, 10, true, 5.0f - 0.4f,
                              Vec3(-0.8f, 0.6f, 0)},
                      RayCase{"CapsuleMissAbove", Capsule(), Vec3(-5, 1.6f, 0), kRight, 10, false, 0, Vec3(0)},
                      RayCase{"CapsuleTooShort", Capsule(), Vec3(-5, 0, 0), kRight, 4.4f, false, 0, Vec3(0)},
                      RayCase{"CapsuleFromInside", Capsule(), Vec3(0, 1.2f, 0), kRight, 10, false, 0, Vec3(0)},
                      // the face right of the front corner (0, 0, -sqrt 2) runs along z = x - sqrt 2
                      RayCase{"TurnedBoxFace", TurnedBox(), Vec3(0.3f, 0, -5), kForward, 10, true,
                              5.0f - (kDiagonal - 0.3f), SafeNormalize(Vec3(1, 0, -1))},
                      RayCase{"BoxBehind", TurnedBox(), Vec3(0, 0, 5), kForward, 10, false, 0, Vec3(0)},
                      RayCase{"BoxParallelOutside", TurnedBox(), Vec3(0, 2, -5), kForward, 10, false, 0, Vec3(0)}),
    [](const auto& info) { return info.param.name; });

TEST(ShapeBounds, CoverATurnedBoxAndACapsule) {
  const Aabb box = ShapeBounds(TurnedBox());
  EXPECT_NEAR(box.max.x, kDiagonal, 1e-5f);
  EXPECT_NEAR(box.max.y, 1.0f, 1e-5f);
  const Aabb capsule = ShapeBounds(Capsule());
  // The cap centre at 1 plus the radius 0.5; across the axis only the radius counts.
  EXPECT_NEAR(capsule.max.y, 1.5f, 1e-6f);
  EXPECT_NEAR(capsule.min.x, -0.5f, 1e-6f);
}

}  // namespace
}  // namespace engine

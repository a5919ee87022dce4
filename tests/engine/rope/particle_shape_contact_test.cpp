/*
 * Checks TouchShape, which tests a particle with a radius against one box, sphere or capsule.
 * Small builders fill a ShapeGeometry for each kind, and a table gives the particle with its
 * expected nearest surface point and outward normal. Particles inside a shape count as touching
 * too.
 */
#include "engine/rope/particle_shape_contact.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
namespace {

constexpr float kRadius = 0.1f;  // world units, the particle's

ShapeGeometry Box(const Vec3& halfExtents, const Quat& rotation = IdentityQuat()) {
  ShapeGeometry shape;
  shape.kind = ShapeKind::Box;
  shape.halfExtents = halfExtents;
  shape.rotation = rotation;
  return shape;
}

ShapeGeometry Ball(float radius) {
  ShapeGeometry shape;
  shape.kind = ShapeKind::Sphere;
  shape.radius = radius;
  return shape;
}

// The caps lie beyond the core segment: a halfSegment of 1 with a radius of 0.5 reaches 1.5 along
// the axis. Axis 1 is y and 2 is z.
ShapeGeometry Capsule(float radius, float halfSegment, int axis) {
  ShapeGeometry shape;
  shape.kind = ShapeKind::Capsule;
  shape.radius = radius;
  shape.halfSegment = halfSegment;
  shape.axis = axis;
  return shape;
}

struct TouchCase {
  const char* name;
  ShapeGeometry shape;
  Vec3 particle;
  Vec3 surface;  // expected nearest surface point
  Vec3 normal;
};

// Makes GoogleTest name the case in its output instead of dumping bytes.
void PrintTo(const TouchCase& touch, std::ostream* out) { *out << touch.name; }

class ParticleTouchesShape : public ::testing::TestWithParam<TouchCase> {};

TEST_P(ParticleTouchesShape, IsPushedOutThroughTheNearestSurface) {
  const TouchCase& c = GetParam();
  const auto touch = TouchShape(c.shape, c.particle, kRadius);
  ASSERT_TRUE(touch.has_value());
  EXPECT_NEAR(glm::length(touch->point - c.surface), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(touch->normal - c.normal), 0.0f, 1e-5f);
  // The particle's centre ends one radius off the surface: for the box top at y = 1 that is y =
  // 1.1.
  EXPECT_NEAR(glm::length(touch->resolved - (c.surface + c.normal * kRadius)), 0.0f, 1e-5f);
}

// The turned box has its thin side along x, so the particle at 0.1 leaves through the face at 0.2.
// At a ball's centre no direction is nearest, and up is expected.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ParticleTouchesShape,
    ::testing::Values(
        TouchCase{"JustOutsideABoxTop", Box(Vec3(1.0f)), Vec3(0.2f, 1.05f, 0.0f), Vec3(0.2f, 1.0f, 0.0f), kUp},
        TouchCase{"InsideABoxNearItsSide", Box(Vec3(1.0f, 2.0f, 1.0f)), Vec3(-0.9f, 0.5f, 0.0f),
                  Vec3(-1.0f, 0.5f, 0.0f), Vec3(-1.0f, 0.0f, 0.0f)},
        TouchCase{"InsideATurnedBox", Box(Vec3(1.0f, 0.2f, 1.0f), AngleAxis(90.0f, kForward)),
                  Vec3(0.1f, 0.0f, 0.0f), Vec3(0.2f, 0.0f, 0.0f), kRight},
        TouchCase{"InsideABall", Ball(1.0f), Vec3(0.0f, 0.0f, -0.5f), Vec3(0.0f, 0.0f, -1.0f), -kForward},
        TouchCase{"AtABallsCentre", Ball(1.0f), Vec3(0.0f), kUp, kUp},
        TouchCase{"InsideACapsuleSide", Capsule(0.5f, 1.0f, 1), Vec3(0.3f, 0.8f, 0.0f), Vec3(0.5f, 0.8f, 0.0f),
                  kRight},
        TouchCase{"InsideACapsuleCap", Capsule(0.5f, 1.0f, 2), Vec3(0.0f, 0.0f, 1.3f), Vec3(0.0f, 0.0f, 1.5f),
                  kForward}));

TEST(ParticleTouchesShape, NotWhenFartherThanItsRadius) {
  // The gap is 0.101, just over the radius of 0.1.
  EXPECT_FALSE(TouchShape(Box(Vec3(1.0f)), Vec3(0.0f, 1.0f + kRadius + 1e-3f, 0.0f), kRadius).has_value());
  EXPECT_FALSE(TouchShape(Ball(1.0f), Vec3(1.2f, 0.0f, 0.0f), kRadius).has_value());
}

}  // namespace
}  // namespace engine

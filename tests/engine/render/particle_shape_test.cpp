/*
 * Draws 2000 seeded samples per shape from SampleShape, bounding each start on its own and then
 * checking the spread of the whole batch.
 */
#include "engine/render/particle_shape.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace engine {
namespace {

TEST(ParticleShape, AConeEmitsFromItsBaseDiscWithinItsAngleOfTheAxis) {
  Random random(3);
  float widest = 0.0f;
  for (int i = 0; i < 2000; ++i) {
    const EmissionStart start = SampleShape(ParticleShape::Cone, 30.0f, 2.0f, random);
    EXPECT_NEAR(glm::length(start.direction), 1.0f, 1e-5f);
    EXPECT_LE(UnsignedAngle(start.direction, kForward), 30.0f + 1e-3f);
    EXPECT_FLOAT_EQ(start.position.z, 0.0f);
    EXPECT_LE(glm::length(start.position), 2.0f + 1e-5f);
    // The upper bound alone would also pass for a cone that fires straight along its axis, so the
    // widest angle is kept.
    widest = std::max(widest, UnsignedAngle(start.direction, kForward));
  }
  EXPECT_GT(widest, 25.0f) << "the spread should reach out to the cone's angle";
}

TEST(ParticleShape, ASphereEmitsOutwardsFromInsideItsBall) {
  Random random(5);
  Vec3 sum(0.0f);
  for (int i = 0; i < 2000; ++i) {
    const EmissionStart start = SampleShape(ParticleShape::Sphere, 0.0f, 1.5f, random);
    EXPECT_NEAR(glm::length(start.direction), 1.0f, 1e-5f);
    EXPECT_LE(glm::length(start.position), 1.5f + 1e-5f);
    // This close to the centre the position is too short to give a reliable direction.
    if (glm::length(start.position) > 1e-3f) {
      EXPECT_LT(UnsignedAngle(start.position, start.direction), 0.1f);
    }
    sum += start.direction;
  }
  // Directions all pointing one way would average to length 1; evenly spread ones nearly cancel.
  EXPECT_LT(glm::length(sum / 2000.0f), 0.1f) << "directions should spread all round";
}

}  // namespace
}  // namespace engine

/*
 * Fills an empty component registry and looks up the physics components and their fields by the
 * exact names that authored data uses, so renaming one fails here.
 */
#include "engine/physics/register_physics_components.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/component_registry.h"

namespace engine {
namespace {

TEST(RegisterPhysicsComponents, NamesEveryComponentWithItsAuthoredFields) {
  ComponentRegistry registry;
  RegisterPhysicsComponents(registry);
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"BoxCollider", {"center", "isTrigger", "size"}},
      {"SphereCollider", {"center", "isTrigger", "radius"}},
      {"CapsuleCollider", {"center", "isTrigger", "radius", "height", "direction"}},
      {"Rigidbody", {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints"}},
      {"CharacterJoint",
       {"connectedBody", "anchor", "twistAxis", "swingAxis", "swingLimit1", "swingLimit2", "twistLimit"}},
  };
  for (const auto& [type, fields] : expected) {
    // A missing type ends the test before the null pointer is used, while missing fields are all
    // reported. Extra types or fields do not fail.
    const ComponentInfo* info = registry.Find(type);
    ASSERT_NE(info, nullptr) << type;
    for (const std::string& field : fields) EXPECT_NE(info->FindField(field), nullptr) << type << "." << field;
  }
}

}  // namespace
}  // namespace engine

/*
 * Registers component types under names and looks them up again by name, by type and from a live
 * component. Some tests use the shared TestRegistry and only read it; those that register types
 * build their own registry, so they leave the shared one unchanged.
 */
#include <gtest/gtest.h>

#include "engine/assets/component_registry.h"
#include "engine/core/world.h"
#include "tests/engine/assets/test_components.h"

namespace engine::testing {
namespace {

class SpecialMarker : public Marker {};

TEST(ComponentRegistry, FindsTypesAndFieldsByName) {
  const ComponentRegistry& registry = TestRegistry();
  const ComponentInfo* probe = registry.Find("Probe");
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->name, "Probe");
  ASSERT_TRUE(probe->FindField("count"));
  EXPECT_EQ(probe->FindField("count")->name, "count");
  EXPECT_EQ(probe->FindField("Count"), nullptr);
  EXPECT_EQ(registry.Find("Nope"), nullptr);
  // The order is compared too, and the shared registry must hold exactly these two types.
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Marker", "Probe"}));
}

TEST(ComponentRegistry, InfoOfUsesTheMostDerivedType) {
  ComponentRegistry registry;
  registry.Register<Marker>("Marker");
  World world;
  Node* node = world.CreateNode("Node");
  Component* special = node->AddComponent<SpecialMarker>();
  Component* plain = node->AddComponent<Marker>();
  EXPECT_EQ(registry.InfoOf(*plain), registry.Find("Marker"));
  // The pointer is a plain Component, so the object's real type decides. An unregistered subclass
  // gives null and does not fall back to Marker's entry.
  EXPECT_EQ(registry.InfoOf(*special), nullptr);
  registry.Register<SpecialMarker>("SpecialMarker");
  EXPECT_EQ(registry.InfoOf(*special), registry.Find("SpecialMarker"));
  EXPECT_EQ(registry.FindByType(typeid(Marker)), registry.Find("Marker"));
}

TEST(ComponentRegistry, SecondRegistrationOfANameReplacesTheFirst) {
  ComponentRegistry registry;
  registry.Register<Marker>("Thing");
  registry.Register<Probe>("Thing");
  const ComponentInfo* thing = registry.Find("Thing");
  ASSERT_TRUE(thing);
  EXPECT_EQ(thing->type, std::type_index(typeid(Probe)));
  // Replacing the name must also drop the old type's entry, or Marker would still be found by
  // type.
  EXPECT_EQ(registry.FindByType(typeid(Marker)), nullptr);
  EXPECT_EQ(registry.Names(), std::vector<std::string>{"Thing"});
}

TEST(ComponentRegistry, AddToAttachesTheRegisteredType) {
  World world;
  Node* node = world.CreateNode("Node");
  const ComponentInfo* marker = TestRegistry().Find("Marker");
  ASSERT_TRUE(marker);
  Component* made = marker->addTo(*node);
  EXPECT_EQ(made, node->GetComponent<Marker>());
  EXPECT_NE(dynamic_cast<const Marker*>(marker->prototype.get()), nullptr);
}

}  // namespace
}  // namespace engine::testing

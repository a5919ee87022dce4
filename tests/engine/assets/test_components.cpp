/*
 * Supplies what the content tests share: the Probe component, a registry that knows Probe and
 * Marker, and the paths of the fixture folders. The loader fills a Probe through the names given
 * in Describe, and Awake then takes a snapshot for the tests to compare.
 */
#include "tests/engine/assets/test_components.h"

#include "engine/core/node.h"

namespace engine::testing {

int Probe::totalAwakes = 0;

void Probe::Describe(ComponentType<Probe>& type) {
  // These strings are the keys used in the fixture JSON. The snapshot members are left out, so
  // content cannot set them.
  type.Field("count", &Probe::count)
      .Field("speed", &Probe::speed)
      .Field("label", &Probe::label)
      .Field("offset", &Probe::offset)
      .Field("color", &Probe::color)
      .Field("kind", &Probe::kind)
      .Field("list", &Probe::list)
      .Field("target", &Probe::target)
      .Field("partner", &Probe::partner)
      .Field("spawn", &Probe::spawn);
}

void Probe::Awake() {
  ++awakeCalls;
  // Unlike awakeCalls, this total is static and is not reset here, so it goes on counting across
  // tests in one process.
  ++totalAwakes;
  countAtAwake = count;
  targetAtAwake = target.Get();
  positionAtAwake = GetNode().Position();
}

ComponentRegistry& TestRegistry() {
  // Built by the lambda on the first call and kept until the program ends, so libraries in
  // different tests can all refer to it.
  static ComponentRegistry registry = [] {
    ComponentRegistry made;
    made.Register<Probe>("Probe");
    made.Register<Marker>("Marker");
    return made;
  }();
  return registry;
}

std::string FixtureRoot(const std::string& name) {
  return std::string(RICOCHET_SOURCE_DIR) + "/tests/fixtures/content/" + name;
}

}  // namespace engine::testing

// Two small component types for the content-loading tests, with a field of
// every kind the loader reads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/content.h"
#include "engine/assets/field_codecs.h"

namespace engine::testing {

enum class Pace { Slow = 1, Fast = 4 };

struct TestSprite {
  std::string path;
};

class Marker : public Component {
 public:
  static void Describe(ComponentType<Marker>& type) { type.Field("id", &Marker::id).Field("icon", &Marker::icon); }
  int id = 0;
  std::shared_ptr<const TestSprite> icon;
};

// Records what its fields held when Awake ran.
class Probe : public Component {
 public:
  static void Describe(ComponentType<Probe>& type);
  void Awake() override;

  int count = 0;
  float speed = 0.0f;
  std::string label;
  Vec3 offset{0.0f};
  Vec4 color{0.0f};
  Pace kind = Pace::Fast;
  std::vector<int> list;
  Ref<Node> target;
  Ref<Probe> partner;
  TemplateRef spawn;

  int awakeCalls = 0;
  int countAtAwake = -1;
  Node* targetAtAwake = nullptr;
  Vec3 positionAtAwake{0.0f};
  static int totalAwakes;
};

ComponentRegistry& TestRegistry();
// A fixture content folder by name ("main", "overlay").
std::string FixtureRoot(const std::string& name);

}  // namespace engine::testing

template <>
struct engine::EnumNames<engine::testing::Pace> {
  static constexpr std::pair<std::string_view, engine::testing::Pace> entries[] = {
      {"Slow", engine::testing::Pace::Slow}, {"Fast", engine::testing::Pace::Fast}};
};

template <>
struct engine::AssetKind<engine::testing::TestSprite> {
  static constexpr const char* kind = "sprite";
};

/*
 * Loads character templates, and the animator controllers they point to, from JSON written into a
 * temporary folder, and checks the Animator components that come out. SetUp has to write the files
 * and register the component types before a test builds its ContentLibrary, and each test then
 * registers the animation asset kinds on that library before loading a template.
 */
#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/register_anim.h"
#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// A content folder written for the test: a character and its controllers.
class AnimatorContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The switch is static and outlives the fixture, so TearDown has to turn it back on for later
    // tests.
    Log::SetStdout(false);
    root = folder.Path();
    // The default state stands second in the list, so an animator that simply started in the first
    // state would show "win" and fail.
    Write("Animations/Hero.json", R"({ "layers": [ { "name": "Base", "defaultState": "stand",
        "states": [ { "name": "win", "clip": { "length": 1 } }, { "name": "stand", "clip": { "length": 2, "loop": true } } ] } ] })");
    Write("Animations/Broken.json", R"({ "layers": [ { "name": "Base", "states": [ { "name": "a", "clip": {} } ] } ] })");
    Write("Characters/Hero.json",
          R"({ "components": [ { "type": "Animator", "controller": "Animations/Hero", "speed": 1.5 } ] })");
    Write("Characters/Twin.json", R"({ "components": [ { "type": "Animator", "controller": "Animations/Hero" } ] })");
    Write("Characters/Broken.json", R"({ "components": [ { "type": "Animator", "controller": "Animations/Broken" } ] })");
    RegisterAnimComponents(registry);
  }
  void TearDown() override { Log::SetStdout(true); }

  void Write(const std::string& path, const std::string& text) {
    // An ofstream does not create missing folders, so the parent is made first.
    const std::filesystem::path file = root / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  testsupport::TempFolder folder;
  std::filesystem::path root;
  ComponentRegistry registry;
};

TEST_F(AnimatorContentTest, TemplateFieldsLoadTheControllerOnceByItsResourcePath) {
  ContentLibrary library({root.string()}, registry);
  RegisterAnimAssetKinds(library);
  World world;
  Node* hero = Instantiate(world, *library.LoadTemplateOrThrow("Characters/Hero"));
  Node* twin = Instantiate(world, *library.LoadTemplateOrThrow("Characters/Twin"));
  auto* animator = hero->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->controller, nullptr);
  EXPECT_EQ(animator->controller->name, "Animations/Hero");
  EXPECT_EQ(animator->speed, 1.5f);
  EXPECT_EQ(animator->CurrentState(), "stand");
  // Comparing the pointers, not the contents, proves that both templates share one loaded
  // controller.
  EXPECT_EQ(twin->GetComponent<Animator>()->controller, animator->controller);
}

TEST_F(AnimatorContentTest, BrokenControllerFailsItsTemplateWithThePlaceNamed) {
  ContentLibrary library({root.string()}, registry);
  RegisterAnimAssetKinds(library);
  LogCapture log;
  EXPECT_EQ(library.LoadTemplate("Characters/Broken"), nullptr);
  // Each count must be exactly 1, so a failure that is logged twice fails the test too.
  EXPECT_EQ(log.Count("Animations/Broken.json: layers[0].states[0].clip: missing \"length\""), 1);
  EXPECT_EQ(log.Count("Characters/Broken"), 1);
}

}  // namespace
}  // namespace engine

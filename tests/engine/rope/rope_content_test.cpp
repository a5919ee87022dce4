/*
 * Loads rope props from JSON written to a temporary content folder and checks what arrives in the
 * world. The fixture registers the physics and rope components before each test, because the
 * library is handed that registry to build from. One test reads the registry alone, one
 * instantiates a complete prop and ticks it, and one feeds in malformed paths and reads the error
 * text. The two that load content share one JSON template, so only the rope's path differs between
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/content.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_physics_components.h"
#include "engine/rope/register_rope_components.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_collider.h"
#include "engine/rope/rope_solver.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

// A content folder with a rope hung from a solver, holding a box.
class RopeContent : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPhysicsComponents(registry);
    RegisterRopeComponents(registry);
  }
  void Write(const std::string& path, const std::string& text) {
    const std::filesystem::path file = folder.Path() / path;
    // An ofstream does not create missing folders: without this the open would fail silently and
    // no file would be written.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // library reads it.
    std::ofstream(file) << text;
  }
  // The prop with one rope whose path is `path` (JSON).
  std::string Prop(const std::string& path) {
    // The numbers fit together: the rope node is at y = 5 and the good path ends 3 below it, at y
    // = 2, which is also the box's centre 1.75 plus the anchor's 0.25. The box therefore starts
    // where it should hang.
    return R"({ "name": "Hazard", "components": [ { "type": "RopeSolver", "substeps": 6, "damping": 1.5 } ],
      "children": [
        { "name": "Rope", "position": [0, 5, 0], "components": [
          { "type": "Rope", "path": )" +
           path + R"(, "resolution": 5, "particleRadius": 0.08, "particleMass": 0.2,
            "pinStart": true, "loadBody": "Box", "loadAnchor": [0, 0.25, 0] } ] },
        { "name": "Box", "position": [0, 1.75, 0], "components": [
          { "type": "BoxCollider", "size": [0.5, 0.5, 0.5] }, { "type": "Rigidbody", "mass": 5 } ] },
        { "name": "Blade", "components": [ { "type": "SphereCollider" }, { "type": "RopeCollider" } ] } ] })";
  }
  // Returns the message of the ContentError. Other exception types are not caught here and fail
  // the test.
  std::string LoadError(const std::string& path) {
    Write("Props/Broken.json", Prop(path));
    ContentLibrary library({folder.Path().string()}, registry);
    try {
      library.LoadTemplateOrThrow("Props/Broken");
    } catch (const ContentError& error) {
      return error.what();
    }
    return "";
  }

  testsupport::TempFolder folder;
  ComponentRegistry registry;
};

TEST_F(RopeContent, RegistersEachComponentWithItsAuthoredFields) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"RopeSolver", {"substeps", "iterations", "damping"}},
      {"Rope",
       {"path", "resolution", "particleRadius", "particleMass", "pinStart", "startBody", "startAnchor", "loadBody",
        "loadAnchor"}},
      {"RopeCollider", {}},
  };
  for (const auto& [type, fields] : expected) {
    const ComponentInfo* info = registry.Find(type);
    ASSERT_NE(info, nullptr) << type;
    // Only missing fields are noticed; a field registered beyond this list passes. RopeCollider's
    // empty list checks just the type.
    for (const std::string& field : fields) EXPECT_NE(info->FindField(field), nullptr) << type << "." << field;
  }
}

TEST_F(RopeContent, ALoadedRopeHoldsItsBoxWithBothControlPointForms) {
  // Three spellings of a control point: an object with its own thickness, a bare position that
  // gets thickness 1, and an array whose fourth number is the thickness.
  Write("Props/Hazard.json", Prop(R"([ {"position": [0, 0, 0], "thickness": 2}, [0, -1.5, 0], [0, -3, 0, 0.5] ])"));
  ContentLibrary library({folder.Path().string()}, registry);
  World world;
  PhysicsWorld::Install(world);
  Node* hazard = Instantiate(world, *library.LoadTemplateOrThrow("Props/Hazard"));

  const auto* solver = hazard->GetComponent<RopeSolver>();
  EXPECT_EQ(solver->substeps, 6);
  EXPECT_FLOAT_EQ(solver->damping, 1.5f);
  auto* rope = hazard->Find("Rope")->GetComponent<Rope>();
  ASSERT_EQ(rope->path.size(), 3u);
  EXPECT_FLOAT_EQ(rope->path[0].thickness, 2.0f);
  EXPECT_EQ(rope->path[1].position, Vec3(0.0f, -1.5f, 0.0f));
  EXPECT_FLOAT_EQ(rope->path[1].thickness, 1.0f);
  EXPECT_FLOAT_EQ(rope->path[2].thickness, 0.5f);
  EXPECT_EQ(rope->resolution, 5);
  EXPECT_TRUE(rope->pinStart);
  EXPECT_EQ(rope->loadBody.Get(), hazard->Find("Box")->GetComponent<Rigidbody>());
  EXPECT_GE(hazard->Find("Blade")->GetComponent<RopeCollider>()->Index(), 0);

  for (int i = 0; i < 100; ++i) world.Tick(0.02f);
  // Three control points make two stretches of 5 elements each.
  EXPECT_EQ(rope->Elements().size(), 10u);
  // The authored radius is scaled by the point's thickness: 0.08 * 2 = 0.16.
  EXPECT_FLOAT_EQ(rope->ParticleRadius(0), 0.16f);
  EXPECT_NEAR(hazard->Find("Box")->Position().y, 1.75f, 0.1f);
}

TEST_F(RopeContent, ABrokenControlPointNamesThePathAndWhatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {R"([ [0, 0, 0], [0, -1] ])", "element 1"},
      {R"([ [0, 0, 0], {"thickness": 2} ])", "needs a \"position\""},
      {R"([ [0, 0, 0], {"position": [0, 1, 0], "width": 2} ])", "unknown control point member \"width\""},
      {R"([ [0, 0, 0], [0, 1, 0, -1] ])", "thickness of 0 or more"},
      {R"({"position": [0, 0, 0]})", "expected an array"},
  };
  for (const auto& [path, part] : cases) {
    SCOPED_TRACE(path);
    const std::string error = LoadError(path);
    EXPECT_NE(error.find("path"), std::string::npos) << error;
    EXPECT_NE(error.find(part), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine

/*
 * Loads JSON templates from a temporary folder and checks that authored values arrive in the
 * render components, or that a bad value raises one telling error. The fixture writes the files
 * and fills a component registry; each test then builds its own ContentLibrary on that folder,
 * loads a template and, for good content, instantiates it in a World. Broken content runs as a
 * table of cases through LoadError, which turns the ContentError into text to search.
 */
#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/motion_trail.h"
#include "engine/render/outline_highlight.h"
#include "engine/render/particle_system.h"
#include "engine/render/register_render_components.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine {
namespace {

// A content folder written for the test: an enemy-like prop, its material
// and a few broken files.
class RenderContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = folder.Path();
    Write("Materials/Gray.json", R"({ "color": "#808080", "smoothness": 0.2 })");
    // The prop sets at least one field away from a plain default on each component, so a field
    // that is silently dropped shows up. The same material is listed twice to test sharing, and
    // one range is written as an array, the other as a single number.
    Write("Props/Target.json", R"({ "name": "Target", "components": [
        { "type": "MeshRenderer", "primitive": "Capsule", "materials": ["Materials/Gray", "Materials/Gray"] },
        { "type": "OutlineHighlight", "enabled": false, "width": 6 },
        { "type": "ParticleSystem", "looping": false, "duration": 1, "emissionRate": 0,
          "bursts": [ { "time": 0, "count": 30 }, { "time": 0.25, "count": 5 } ],
          "startSpeed": [1, 3], "startLifetime": 2, "shape": "Sphere", "simulationSpace": "World" } ],
      "children": [ { "name": "Eye", "components": [
        { "type": "Camera", "fieldOfView": 48, "clearColor": [0, 0, 0, 1] },
        { "type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 5]], "width": 0.05 },
        { "type": "MotionTrail", "time": 0.2, "endColor": "#FFFFFF00" } ] },
        { "name": "Look", "components": [
          { "type": "SkinnedMeshRenderer", "bones": [".", "Eye"], "pieces": [
            { "bone": 1, "shape": "Sphere", "position": [0, 2, 0], "rotation": [0, 0, 90], "scale": [1, 3, 1] },
            { "bone": 0 } ] } ] } ] })");
    RegisterRenderComponents(registry);
  }

  void Write(const std::string& path, const std::string& text) {
    const std::filesystem::path file = root / path;
    // An ofstream doesn't create missing folders, so opening the file would fail without this.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // library reads it. An existing file is overwritten.
    std::ofstream(file) << text;
  }

  // The error of loading `prop` (Props/<prop>.json holding `text`).
  std::string LoadError(const std::string& prop, const std::string& text) {
    Write("Props/" + prop + ".json", text);
    // A new library for each call, so nothing loaded earlier can hide an error in the file just
    // written.
    ContentLibrary library({root.string()}, registry);
    // Must come before the load, as templates may refer to materials.
    RegisterMaterialAssetKind(library);
    try {
      library.LoadTemplateOrThrow("Props/" + prop);
    } catch (const ContentError& error) {
      // Only ContentError becomes text. Another exception type escapes and fails the test.
      return error.what();
    }
    // An empty string means the template loaded, so callers must check for it before searching the
    // message.
    return "";
  }

  testsupport::TempFolder folder;
  std::filesystem::path root;
  // Libraries are given this registry and are local to the tests, so it outlives them.
  ComponentRegistry registry;
};

TEST_F(RenderContentTest, AuthoredFieldsReachTheComponents) {
  ContentLibrary library({root.string()}, registry);
  // SetUp has already registered the components without a library. This call repeats it with one,
  // where the other tests register the material kind by itself.
  RegisterRenderComponents(registry, &library);
  World world;
  Node* target = Instantiate(world, *library.LoadTemplateOrThrow("Props/Target"));

  const auto* mesh = target->GetComponent<MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->primitive, PrimitiveShape::Capsule);
  ASSERT_EQ(mesh->materials.size(), 2u);
  ASSERT_NE(mesh->materials[0], nullptr);
  EXPECT_EQ(mesh->materials[0], mesh->materials[1]) << "one shared asset per path";
  EXPECT_EQ(mesh->materials[0]->name, "Gray");
  // The hex pair 80 is 128, so #808080 becomes about 0.502 per channel.
  EXPECT_NEAR(mesh->materials[0]->color.r, 128.0f / 255.0f, 1e-4f);
  EXPECT_FLOAT_EQ(mesh->materials[0]->smoothness, 0.2f);

  const auto* outline = target->GetComponent<OutlineHighlight>();
  EXPECT_FALSE(outline->Enabled());
  EXPECT_FLOAT_EQ(outline->width, 6.0f);

  const auto* particles = target->GetComponent<ParticleSystem>();
  ASSERT_EQ(particles->bursts.size(), 2u);
  EXPECT_EQ(particles->bursts[1].count, 5);
  EXPECT_FLOAT_EQ(particles->bursts[1].time, 0.25f);
  // A range written as [1, 3] is min then max.
  EXPECT_FLOAT_EQ(particles->startSpeed.max, 3.0f);
  // The single number 2 is accepted where a range is expected and sets its minimum.
  EXPECT_FLOAT_EQ(particles->startLifetime.min, 2.0f);
  EXPECT_EQ(particles->shape, ParticleShape::Sphere);
  EXPECT_EQ(particles->simulationSpace, SimulationSpace::World);

  Node* eye = target->Find("Eye");
  EXPECT_FLOAT_EQ(eye->GetComponent<Camera>()->fieldOfView, 48.0f);
  EXPECT_EQ(eye->GetComponent<LineRenderer>()->PositionCount(), 2);
  // The last two of the eight hex digits are alpha, 00 here.
  EXPECT_FLOAT_EQ(eye->GetComponent<MotionTrail>()->endColor.a, 0.0f);

  const auto* skinned = target->Find("Look")->GetComponent<SkinnedMeshRenderer>();
  ASSERT_EQ(skinned->bones.size(), 2u);
  // The renderer sits on Look, yet the bone path "Eye" finds Look's sibling, so bone paths start
  // at the prop's root and not at the renderer's node.
  EXPECT_EQ(skinned->bones[1].Get(), eye);
  ASSERT_EQ(skinned->pieces.size(), 2u);
  const SkinnedPiece& sphere = skinned->pieces[0];
  EXPECT_EQ(sphere.bone, 1);
  EXPECT_EQ(sphere.shape, PrimitiveShape::Sphere);
  // Scaled first (y by 3), then turned 90 degrees about z (y onto -x), then moved.
  const Vec3 top = Vec3(sphere.offset * Vec4(0.0f, 1.0f, 0.0f, 1.0f));
  // Traced: (0, 1, 0) scales to (0, 3, 0), turns to (-3, 0, 0) and moves up to (-3, 2, 0). Turning
  // before scaling would give x = -1.
  EXPECT_NEAR(glm::distance(top, Vec3(-3.0f, 2.0f, 0.0f)), 0.0f, 1e-5f);
  EXPECT_EQ(skinned->pieces[1].shape, PrimitiveShape::Capsule) << "the default shape";
  EXPECT_EQ(skinned->pieces[1].offset, Mat4(1.0f)) << "placed on the bone itself";
}

TEST_F(RenderContentTest, TheBurstsOfALoadedEffectPlayOnAwake) {
  ContentLibrary library({root.string()}, registry);
  RegisterMaterialAssetKind(library);
  World world;
  Node* target = Instantiate(world, *library.LoadTemplateOrThrow("Props/Target"));
  world.Tick(1.0f / 60.0f);
  // One frame reaches the burst at time 0 but not the one at 0.25 s, so 30 and not 35. Nothing
  // calls Play: waking the node must start it.
  EXPECT_EQ(target->GetComponent<ParticleSystem>()->ParticleCount(), 30);
}

// One broken template and what its error must mention. The name is also used for the prop's file
// and for the test's suffix, so it must be unique and made of characters that GoogleTest accepts
// in a test name.
struct BrokenCase {
  const char* name;
  const char* prop;         // the template's JSON
  const char* material;     // Materials/Bad.json, when the case needs it
  const char* mustName[2];  // parts of the message
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const BrokenCase& broken, std::ostream* out) { *out << broken.name; }

// RenderContentTest already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BrokenRenderContent : public RenderContentTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenRenderContent, FailsWithOneMessageNamingTheFileAndField) {
  const BrokenCase& broken = GetParam();
  // An empty string, not null, marks a case that needs no material, since the pointer is
  // dereferenced here.
  if (*broken.material) Write("Materials/Bad.json", broken.material);
  const std::string error = LoadError(broken.name, broken.prop);
  ASSERT_FALSE(error.empty()) << "the template loaded";
  // Only fragments are matched, so a message may be reworded as long as it still names these
  // parts.
  for (const char* part : broken.mustName) EXPECT_NE(error.find(part), std::string::npos) << error;
}

// The fragments are chosen to tell where and what: the file or field, then the offending or
// permitted value. An unknown shape name, for instance, must produce a message that quotes a valid
// one such as "Capsule". MissingMaterial writes no material file, so its path leads nowhere.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenRenderContent,
    ::testing::Values(
        BrokenCase{"UnknownMaterialField",
                   R"({ "components": [ { "type": "MeshRenderer", "materials": ["Materials/Bad"] } ] })",
                   R"({ "colour": [1, 1, 1, 1] })",
                   {"Materials/Bad.json", "colour"}},
        BrokenCase{"BadMaterialColor",
                   R"({ "components": [ { "type": "MeshRenderer", "materials": ["Materials/Bad"] } ] })",
                   R"({ "color": "grey" })",
                   {"Materials/Bad.json", "\"color\""}},
        BrokenCase{"MissingMaterial",
                   R"({ "components": [ { "type": "MeshRenderer", "materials": ["Materials/None"] } ] })", "",
                   {"Materials/None", "materials"}},
        BrokenCase{"UnknownPrimitive", R"({ "components": [ { "type": "MeshRenderer", "primitive": "Cone" } ] })", "",
                   {"primitive", "\"Capsule\""}},
        BrokenCase{"BurstWithoutCount",
                   R"({ "components": [ { "type": "ParticleSystem", "bursts": [ { "time": 1 } ] } ] })", "",
                   {"bursts", "count"}},
        BrokenCase{"PieceWithoutBone",
                   R"({ "components": [ { "type": "SkinnedMeshRenderer", "pieces": [ { "shape": "Box" } ] } ] })", "",
                   {"pieces", "\"bone\""}},
        BrokenCase{"NegativePieceBone",
                   R"({ "components": [ { "type": "SkinnedMeshRenderer", "pieces": [ { "bone": -1 } ] } ] })", "",
                   {"pieces", "0 or more"}},
        BrokenCase{"UnknownPieceMember",
                   R"({ "components": [ { "type": "SkinnedMeshRenderer", "pieces": [ { "bone": 0, "size": 2 } ] } ] })",
                   "", {"pieces", "\"size\""}},
        BrokenCase{"UnknownPieceShape",
                   R"({ "components": [ { "type": "SkinnedMeshRenderer", "pieces": [ { "bone": 0, "shape": "Cone" } ] } ] })",
                   "", {"pieces", "\"Sphere\""}},
        BrokenCase{"ReversedRange",
                   R"({ "components": [ { "type": "ParticleSystem", "startSpeed": [3, 1] } ] })", "",
                   {"startSpeed", "min <= max"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine

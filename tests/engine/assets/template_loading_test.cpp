/*
 * Checks how ContentLibrary finds, caches and expands templates, and what it logs when a file is
 * bad. A path is looked up in the roots in order, its JSON is read, and nested templates become
 * part of one flat node table. LoadTemplate logs an error and returns null, while
 * LoadTemplateOrThrow passes the ContentError on to the caller. A parameterised test runs a list
 * of bad paths through both and compares parts of the single logged line.
 */
#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/engine/assets/test_components.h"

namespace engine::testing {
namespace {

TEST(TemplateLoading, SamePathGivesTheSameTemplate) {
  ContentLibrary library({FixtureRoot("main")}, TestRegistry());
  TemplateRef first = library.LoadTemplate("Levels/Level1");
  ASSERT_TRUE(first);
  EXPECT_EQ(library.LoadTemplate("Levels/Level1"), first);
  // The throwing variant shares the cache with LoadTemplate, so both give the same pointer.
  EXPECT_EQ(library.LoadTemplateOrThrow("Levels/Level1"), first);
}

TEST(TemplateLoading, EarlierRootShadowsLaterOne) {
  // The order of the roots is their precedence: the overlay's Crate, with marker id 99, hides the
  // one in main, with id 7. The second library has only main and shows that the hidden file still
  // loads there.
  ContentLibrary overlaid({FixtureRoot("overlay"), FixtureRoot("main")}, TestRegistry());
  ContentLibrary plain({FixtureRoot("main")}, TestRegistry());
  TemplateRef shadowed = overlaid.LoadTemplate("Props/Crate");
  TemplateRef shipped = plain.LoadTemplate("Props/Crate");
  ASSERT_TRUE(shadowed);
  ASSERT_TRUE(shipped);
  World world;
  EXPECT_EQ(Instantiate(world, *shadowed)->GetComponent<Marker>()->id, 99);
  EXPECT_EQ(Instantiate(world, *shipped)->GetComponent<Marker>()->id, 7);
  // A file only the later root has is still found.
  EXPECT_TRUE(overlaid.LoadTemplate("Levels/Level1"));
}

TEST(TemplateLoading, ResolveFindsTheFirstRootWithTheFile) {
  ContentLibrary library({FixtureRoot("overlay"), FixtureRoot("main")}, TestRegistry());
  EXPECT_EQ(library.Resolve("Props/Crate", ".json"), FixtureRoot("overlay") + "/Props/Crate.json");
  // The extension may be given with or without its dot. The result is the root, a slash, the path
  // and the extension.
  EXPECT_EQ(library.Resolve("Levels/Level1", "json"), FixtureRoot("main") + "/Levels/Level1.json");
  EXPECT_EQ(library.Resolve("Levels/Level2", ".json"), std::nullopt);
}

TEST(TemplateLoading, NestedTemplateIsExpandedIntoTheNodeTable) {
  ContentLibrary library({FixtureRoot("main")}, TestRegistry());
  TemplateRef level = library.LoadTemplate("Levels/Level1");
  ASSERT_TRUE(level);
  const int crate = FindTemplateNode(level->Nodes(), "Crate1");
  const int lid = FindTemplateNode(level->Nodes(), "Crate1/Lid");
  ASSERT_GE(crate, 0);
  ASSERT_GE(lid, 0);
  // Nodes refer to their parents by index in the same table, so a nested template's root is the
  // parent of its children just as in a plain file.
  EXPECT_EQ(level->Nodes()[lid].parent, crate);
  // With a third argument the path counts from that node. Seen from Crate1 the lid is just "Lid",
  // and the longer path finds nothing, which is reported as -1.
  EXPECT_EQ(FindTemplateNode(level->Nodes(), "Crate1/Lid", crate), -1);
  EXPECT_EQ(FindTemplateNode(level->Nodes(), "Lid", crate), lid);
}

TEST(TemplateLoading, CurrentIsTheLibraryMadeLast) {
  ContentLibrary first({FixtureRoot("main")}, TestRegistry());
  {
    ContentLibrary second({FixtureRoot("main")}, TestRegistry());
    EXPECT_EQ(ContentLibrary::Current(), &second);
  }
  // Destroying the current library clears the pointer. It does not fall back to the first library,
  // although that one is still alive.
  EXPECT_EQ(ContentLibrary::Current(), nullptr);
}

struct BrokenFile {
  const char* path;
  std::vector<const char*> expected;  // parts of the one logged line
};

class BrokenFileTest : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenFileTest, LogsOneErrorNamingFileNodeAndField) {
  const BrokenFile& broken = GetParam();
  ContentLibrary library({FixtureRoot("main")}, TestRegistry());
  LogCapture capture;
  EXPECT_EQ(library.LoadTemplate(broken.path), nullptr);
  // The second call must return null again without logging again. A failure is thus remembered per
  // path, and a game that asks repeatedly does not flood the log.
  EXPECT_EQ(library.LoadTemplate(broken.path), nullptr);
  ASSERT_EQ(capture.Lines().size(), 1u) << ::testing::PrintToString(capture.Lines());
  const std::string& line = capture.Lines().front();
  EXPECT_NE(line.find("error"), std::string::npos) << line;
  EXPECT_NE(line.find(std::string(broken.path) + ".json"), std::string::npos) << line;
  // The parts are looked for one by one, so the test fixes what the line mentions but not the
  // order or the words between.
  for (const char* part : broken.expected) EXPECT_NE(line.find(part), std::string::npos) << part << " in: " << line;
  // Even after the failure has been logged and remembered, the throwing variant must still throw
  // rather than return null.
  EXPECT_THROW(library.LoadTemplateOrThrow(broken.path), ContentError);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFileTest,
    ::testing::Values(
        BrokenFile{"Broken/BadJson", {"bad JSON", "line 2"}},
        BrokenFile{"Broken/UnknownComponent", {"node \"Body\"", "field \"type\"", "unknown component type \"Nope\""}},
        BrokenFile{"Broken/UnknownField", {"node \"Body\"", "component Probe", "field \"cout\"", "unknown field"}},
        BrokenFile{"Broken/UnknownNodeKey", {"node \"Body\"", "field \"colour\"", "unknown field"}},
        BrokenFile{"Broken/WrongType", {"node \"Body\"", "component Probe", "field \"count\"", "expected an integer"}},
        BrokenFile{"Broken/MissingNode", {"node \"Body\"", "field \"target\"", "no node at path \"Arm/Hand\""}},
        BrokenFile{"Broken/WrongComponent", {"node \"Body\"", "field \"partner\"", "has no Probe component"}},
        BrokenFile{"Broken/Ambiguous", {"node \".\"", "field \"target\"", "ambiguous node path \"Twin\""}},
        BrokenFile{"Broken/MissingTemplate", {"node \"Thing\"", "field \"template\"", "no template \"Props/Nothing\""}},
        BrokenFile{"Broken/SelfReference", {"node \"Again\"", "field \"template\"", "refers to itself"}},
        BrokenFile{"Broken/BrokenNested", {"node \"Inner\"", "field \"template\"", "Broken/WrongType.json", "field \"count\""}},
        BrokenFile{"Broken/BadOverride", {"node \"Box/Lid\"", "component Probe", "field \"speed\"", "expected a number"}},
        BrokenFile{"Broken/UnknownLayer", {"node \"Body\"", "field \"layer\"", "unknown layer name \"Nowhere\""}},
        BrokenFile{"Levels/Missing", {"no such file"}}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so the folder and
      // slash are cut off: "Broken/BadJson" becomes "BadJson". The rest must be unique within the
      // list, whatever folder it comes from.
      std::string name = info.param.path;
      return name.substr(name.find('/') + 1);
    });

TEST(TemplateLoading, BrokenNestedTemplateIsReportedForEachPathLoaded) {
  ContentLibrary library({FixtureRoot("main")}, TestRegistry());
  LogCapture capture;
  // BrokenNested fails because of the WrongType template inside it, and this logs one line under
  // the outer name only. Loading WrongType directly afterwards still logs its own line, so the
  // inner failure is not swallowed by the earlier report.
  EXPECT_EQ(library.LoadTemplate("Broken/BrokenNested"), nullptr);
  EXPECT_EQ(library.LoadTemplate("Broken/WrongType"), nullptr);
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_NE(capture.Lines()[0].find("content error in Broken/BrokenNested.json"), std::string::npos);
  EXPECT_NE(capture.Lines()[1].find("content error in Broken/WrongType.json"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing

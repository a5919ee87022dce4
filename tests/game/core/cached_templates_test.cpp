// Every shipped level and the main scene, loaded by a later run from the
// content cache, is the very template that parsing its files gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/content.h"
#include "engine/assets/content_cache.h"
#include "engine/assets/content_json.h"
#include "engine/assets/template.h"
#include "game/core/game_setup.h"
#include "tests/game/support/game_harness.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

// Node by node: names, tags, layers, flags, placements bit for bit, the
// tree, and each component's type, flag and fields in order.
void ExpectSameTemplate(const engine::Template& a, const engine::Template& b) {
  // Sizes are asserted before each loop because b is indexed by a's count, so a shorter b would be
  // read past its end. ASSERT returns from this helper alone: the calling loop still goes on to
  // the next path.
  ASSERT_EQ(a.Nodes().size(), b.Nodes().size()) << a.ResourcePath();
  for (std::size_t i = 0; i < a.Nodes().size(); ++i) {
    const engine::TemplateNode& x = a.Nodes()[i];
    const engine::TemplateNode& y = b.Nodes()[i];
    const std::string where = a.ResourcePath() + " node " + std::to_string(i) + " " + x.name;
    EXPECT_EQ(x.name, y.name) << where;
    EXPECT_EQ(x.tag, y.tag) << where;
    EXPECT_EQ(x.layer, y.layer) << where;
    EXPECT_EQ(x.active, y.active) << where;
    EXPECT_EQ(x.position, y.position) << where;
    EXPECT_EQ(x.rotation, y.rotation) << where;
    EXPECT_EQ(x.scale, y.scale) << where;
    EXPECT_EQ(x.parent, y.parent) << where;
    EXPECT_EQ(x.children, y.children) << where;
    ASSERT_EQ(x.components.size(), y.components.size()) << where;
    for (std::size_t c = 0; c < x.components.size(); ++c) {
      // Types are compared by name and not by the address of info, so the check does not need both
      // libraries to share one descriptor.
      EXPECT_EQ(x.components[c].info->name, y.components[c].info->name) << where;
      EXPECT_EQ(x.components[c].enabled, y.components[c].enabled) << where;
      ASSERT_EQ(x.components[c].fields.size(), y.components[c].fields.size()) << where;
      for (std::size_t f = 0; f < x.components[c].fields.size(); ++f) {
        // The index f pairs the fields by position, so the same fields in another order fail too.
        EXPECT_EQ(x.components[c].fields[f].base, y.components[c].fields[f].base) << where;
      }
    }
  }
}

// Three separate GameContent objects take part: parsed has no cache set and gives the reference,
// firstRun fills the cache, and laterRun reads through that same cache. laterRun has to be a new
// object, or it could hand back templates it already held in memory.
TEST(CachedTemplates, ALaterRunLoadsEveryShippedTemplateAsParsed) {
  testsupport::TempFolder folder;
  // The folder is declared first, so it outlives the cache and the three content objects that work
  // on paths under it.
  const auto cache = std::make_shared<engine::ContentCache>((folder.Path() / "cache").string());
  std::vector<std::string> paths = {"Scenes/Main"};
  for (int level = 1; level <= 30; ++level) paths.push_back("Levels/Level" + std::to_string(level));

  GameContent parsed({testing::ShippedContentPath()});
  GameContent firstRun({testing::ShippedContentPath()});
  firstRun.Library().SetCache(cache);
  for (const std::string& path : paths) ASSERT_TRUE(firstRun.Library().LoadTemplate(path)) << path;
  const std::string player = testing::ShippedContentPath() + "/Characters/Player.json";
  // Guards the test itself. The entry is looked up by the player's path and the file's present
  // content. If nothing had been stored, laterRun would parse the files as parsed does, and the
  // comparison below would pass without the cache being used at all.
  ASSERT_TRUE(cache->Find("tree1", player, engine::ReadContentFile(player))) << "the later run would parse the files again";

  GameContent laterRun({testing::ShippedContentPath()});
  laterRun.Library().SetCache(cache);
  for (const std::string& path : paths) {
    const engine::TemplateRef expected = parsed.Library().LoadTemplate(path);
    const engine::TemplateRef cached = laterRun.Library().LoadTemplate(path);
    ASSERT_TRUE(expected && cached) << path;
    ExpectSameTemplate(*expected, *cached);
  }
}

}  // namespace
}  // namespace game

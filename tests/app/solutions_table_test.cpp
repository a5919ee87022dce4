// The stored solver results must belong to the levels as they are now: a
// level whose content changed since its row was written has to be solved
// again (its walkthrough and its row both come from that search). The
// walkthrough test plays every stored solution back to a pass.
#include <gtest/gtest.h>

#include "app/runner/solver/level_fingerprint.h"
#include "tests/app/solutions_table_support.h"

namespace app {
namespace {

using testing::kShippedLevels;
using testing::ReadSolutionsTable;

TEST(SolutionsTable, EveryLevelHasARowForItsCurrentContent) {
  const auto rows = ReadSolutionsTable();
  const std::vector<std::string> roots = {std::string(RICOCHET_SOURCE_DIR) + "/content"};
  for (int level = 1; level <= kShippedLevels; ++level) {
    const std::string refresh = "run scripts/solve-levels.sh " + std::to_string(level) + "-" +
                                std::to_string(level) + " to solve it again, then commit the new row and walkthrough";
    const auto row = rows.find(level);
    if (row == rows.end()) {
      ADD_FAILURE() << "level " << level << " has no row in " << testing::SolutionsTablePath() << "; " << refresh;
      continue;
    }
    EXPECT_EQ(row->second.at("content"), solver::LevelFingerprint(roots, level))
        << "level " << level << " changed since its row in " << testing::SolutionsTablePath() << " was written; "
        << refresh;
    if (row->second.at("result") == "won") {
      EXPECT_EQ(row->second.at("script"), "tests/fixtures/walkthroughs/level" + std::to_string(level) + ".txt");
    }
  }
}

}  // namespace
}  // namespace app

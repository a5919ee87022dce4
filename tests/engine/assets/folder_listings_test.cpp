/*
 * Checks how FolderListings classifies a name within a folder, and that ContentLibrary still finds
 * files that appear after a lookup. Both tests build their own temporary folder, so the results do
 * not depend on the content fixtures.
 */
#include "engine/assets/folder_listings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/assets/content.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(FolderListings, TellsFilesFoldersAndTheRestByName) {
  testsupport::TempFolder folder;
  fs::create_directories(folder.Path() / "Levels");
  // The unnamed stream is destroyed at the end of the statement, so the file is written and closed
  // before the folder is looked at.
  std::ofstream(folder.Path() / "Levels/Level1.json") << "{}";
  // A relative link target counts from the link's own folder, so this points at the Level1.json
  // beside it. The link is still expected as Other, not File: the kind describes the entry itself
  // and not its target.
  fs::create_symlink("Level1.json", folder.Path() / "Levels/Link.json");
  FolderListings listings;
  const std::string levels = (folder.Path() / "Levels").string();
  using Kind = FolderListings::Kind;
  EXPECT_EQ(listings.KindOf(folder.Path().string(), "Levels"), Kind::Folder);
  EXPECT_EQ(listings.KindOf(levels, "Level1.json"), Kind::File);
  EXPECT_EQ(listings.KindOf(levels, "Link.json"), Kind::Other);
  EXPECT_EQ(listings.KindOf(levels, "Level2.json"), std::nullopt);
  // A folder that does not exist gives the same empty answer as an unknown name, not an exception.
  EXPECT_EQ(listings.KindOf((folder.Path() / "Nowhere").string(), "Level1.json"), std::nullopt);
}

// The listing is a shortcut, never a blind spot: a file written after its
// folder was listed is found.
TEST(FolderListings, ALibraryFindsFilesWrittenAfterItsFolderWasListed) {
  testsupport::TempFolder folder;
  fs::create_directories(folder.Path() / "Levels");
  std::ofstream(folder.Path() / "Levels/Level1.json") << "{}";
  ComponentRegistry registry;
  const ContentLibrary library({folder.Path().string()}, registry);
  EXPECT_TRUE(library.Resolve("Levels/Level1", ".json"));
  // The two lookups before the write matter: they give the library the chance to list the folder
  // while Level2.json is absent. Without them the last check would pass even with a stale listing.
  EXPECT_FALSE(library.Resolve("Levels/Level2", ".json"));
  std::ofstream(folder.Path() / "Levels/Level2.json") << "{}";
  EXPECT_EQ(library.Resolve("Levels/Level2", ".json"), (folder.Path() / "Levels/Level2.json").string());
}

}  // namespace
}  // namespace engine

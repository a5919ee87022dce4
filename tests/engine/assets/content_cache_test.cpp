#include "engine/assets/content_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/content_json.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::string kSource = R"({"name": "Crate", "position": [1, 2.5, -3]})";
const std::string kPayload = std::string("compact\0form", 12);

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ContentCacheTest : public ::testing::Test {
 protected:
  ContentCacheTest() { WriteFile(file, kSource); }

  testsupport::TempFolder folder;
  ContentCache cache{(folder.Path() / "cache").string()};
  // The file the sources stand for.
  std::string file = (folder.Path() / "Crate.json").string();
};

TEST_F(ContentCacheTest, GivesBackWhatWasStoredForTheSameSourceOnly) {
  EXPECT_FALSE(cache.Find("pose1", file, kSource));
  cache.Store("pose1", file, kSource, kPayload);
  EXPECT_EQ(cache.Find("pose1", file, kSource), kPayload);
  // A source changed by one byte, or of another kind, finds nothing stale.
  std::string edited = kSource;
  edited[edited.find('3')] = '4';
  EXPECT_FALSE(cache.Find("pose1", file, edited));
  EXPECT_FALSE(cache.Find("json1", file, kSource));
  const std::string other = (folder.Path() / "Other.json").string();
  EXPECT_FALSE(cache.Find("pose1", other, kSource));
  cache.Store("pose1", file, edited, "other");
  EXPECT_EQ(cache.Find("pose1", file, edited), "other");
}

// An entry for bytes the file no longer holds is of no use: storing the
// file's new bytes removes it, and nothing of another kind or file.
TEST_F(ContentCacheTest, StoringAFilesNewBytesRemovesTheEntryOfItsOldBytesOnly) {
  const std::string other = (folder.Path() / "Other.json").string();
  WriteFile(other, kSource);
  std::string edited = kSource;
  edited[edited.find('3')] = '4';
  cache.Store("pose1", file, kSource, kPayload);
  cache.Store("json1", file, kSource, kPayload);
  cache.Store("pose1", other, kSource, kPayload);
  cache.Store("pose1", file, edited, "new");
  EXPECT_FALSE(cache.Find("pose1", file, kSource));
  EXPECT_EQ(cache.Find("pose1", file, edited), "new");
  EXPECT_EQ(cache.Find("json1", file, kSource), kPayload);
  EXPECT_EQ(cache.Find("pose1", other, kSource), kPayload);
  const auto files = std::distance(fs::directory_iterator(cache.Folder()), fs::directory_iterator());
  EXPECT_EQ(files, 3);
}

// The first entry a run stores sweeps what earlier runs left that can no
// longer be used, and nothing else.
TEST_F(ContentCacheTest, TheFirstStoreOfARunSweepsWhatCanNoLongerBeUsed) {
  const std::string gone = (folder.Path() / "Gone.json").string();
  WriteFile(gone, kSource);
  {
    const ContentCache earlierRun(cache.Folder());
    earlierRun.Store("pose1", gone, kSource, kPayload);
    earlierRun.Store("pose1", file, kSource, kPayload);
  }
  fs::remove(gone);
  const fs::path dir = cache.Folder();
  WriteFile((dir / "json1-0123456789abcdef-42").string(), "an entry of an older layout");
  WriteFile((dir / "pose1-0-0-0.99-1.tmp").string(), "left by a writer that stopped");
  fs::last_write_time(dir / "pose1-0-0-0.99-1.tmp", fs::file_time_type::clock::now() - std::chrono::hours(2));
  WriteFile((dir / "pose1-0-0-0.98-1.tmp").string(), "being written");
  fs::create_directory(dir / "a folder");

  const std::string later = (folder.Path() / "Later.json").string();
  WriteFile(later, "{}");
  cache.Store("json1", later, "{}", kPayload);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  std::vector<std::string> kept = {"a folder", fs::path(cache.EntryPath("json1", later, "{}")).filename(),
                                   fs::path(cache.EntryPath("pose1", file, kSource)).filename(),
                                   "pose1-0-0-0.98-1.tmp"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(left, kept);
  EXPECT_EQ(cache.Find("pose1", file, kSource), kPayload);
}

// Whatever became of an entry's file, it is never trusted, and storing the
// entry again makes it whole.
TEST_F(ContentCacheTest, ADamagedEntryIsPassedOverAndWrittenAnew) {
  cache.Store("pose1", file, kSource, kPayload);
  const std::string entry = cache.EntryPath("pose1", file, kSource);
  const std::string whole = ReadFile(entry);
  struct Damage {
    const char* name;
    std::function<std::string(std::string)> apply;
  };
  const std::vector<Damage> damages = {
      {"empty", [](std::string) { return std::string(); }},
      {"cut in its header", [](std::string bytes) { return bytes.substr(0, 20); }},
      {"cut in its payload", [](std::string bytes) { return bytes.substr(0, bytes.size() - 1); }},
      {"longer", [](std::string bytes) { return bytes + "x"; }},
      {"a payload byte changed", [](std::string bytes) { bytes.back() ^= 1; return bytes; }},
      {"a size changed", [](std::string bytes) { return bytes.replace(24, 1, 1, static_cast<char>(bytes.at(24) ^ 1)); }},
      {"another magic", [](std::string bytes) { return bytes.replace(7, 1, 1, '0'); }},
  };
  for (const Damage& damage : damages) {
    WriteFile(entry, damage.apply(whole));
    EXPECT_FALSE(cache.Find("pose1", file, kSource)) << damage.name;
    cache.Store("pose1", file, kSource, kPayload);
    EXPECT_EQ(cache.Find("pose1", file, kSource), kPayload) << damage.name;
  }
  fs::remove(entry);
  fs::create_directory(entry);
  EXPECT_FALSE(cache.Find("pose1", file, kSource));
}

TEST_F(ContentCacheTest, AFolderThatCannotBeWrittenOnlyLeavesTheCacheEmpty) {
  WriteFile((folder.Path() / "cache").string(), "a file where the folder should be");
  cache.Store("pose1", file, kSource, kPayload);
  EXPECT_FALSE(cache.Find("pose1", file, kSource));
}

// Writers of one entry side by side (threads here, processes in the game)
// never let a reader see a half-written entry, and leave no files behind
// but the entry.
TEST_F(ContentCacheTest, WritersSideBySideLeaveOneWholeEntry) {
  const std::string payload(64 * 1024, 'p');
  std::vector<std::thread> writers;
  std::vector<int> badReads(4, 0);
  for (int w = 0; w < 4; ++w) {
    writers.emplace_back([&, w] {
      const ContentCache own(cache.Folder());
      for (int i = 0; i < 100; ++i) {
        own.Store("json1", file, kSource, payload);
        const std::optional<std::string> read = own.Find("json1", file, kSource);
        if (!read || *read != payload) ++badReads[w];
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(badReads, std::vector<int>(4, 0));
  EXPECT_EQ(cache.Find("json1", file, kSource), payload);
  const auto files = std::distance(fs::directory_iterator(cache.Folder()), fs::directory_iterator());
  EXPECT_EQ(files, 1);
}

// Read back from the cache, a file's JSON is the very value parsing gives:
// the same numbers of the same kinds (integer or not), keys and strings.
TEST_F(ContentCacheTest, JsonReadBackEqualsTheParsedFile) {
  std::string text = R"({"i": 3, "n": -7, "f": 1.0, "g": 0.1, "big": 18446744073709551615, "s": "\u00e9\"", "a": [[], {}, null, true],
                         "pad": ")" + std::string(5000, ' ') + "\"}";
  const nlohmann::json parsed = ParseContentJson(text);
  const nlohmann::json stored = ParseContentJson(text, &cache, file);
  EXPECT_EQ(stored.dump(), parsed.dump());
  ASSERT_TRUE(cache.Find("json1", file, text));
  EXPECT_EQ(ParseContentJson(text, &cache, file).dump(), parsed.dump());
  // A damaged entry is parsed again from the source.
  WriteFile(cache.EntryPath("json1", file, text), "RRCACHE1 and nothing more");
  EXPECT_EQ(ParseContentJson(text, &cache, file).dump(), parsed.dump());
  EXPECT_EQ(ParseContentJson(text, &cache, file).dump(), parsed.dump());
}

// Entries are decoded by recursion, so one nested deeper than any file may
// be is never decoded (it could exhaust the stack): the file is parsed
// instead. Files at the nesting limit still come back from their entries.
TEST_F(ContentCacheTest, AnEntryNestedDeeperThanAnyFileIsPassedOver) {
  const std::string padding = std::string(5000, ' ');
  const std::string deepest = std::string(128, '[') + std::string(128, ']') + padding;
  const nlohmann::json parsed = ParseContentJson(deepest);
  EXPECT_EQ(ParseContentJson(deepest, &cache, file), parsed);
  ASSERT_TRUE(cache.Find("json1", file, deepest));
  EXPECT_EQ(ParseContentJson(deepest, &cache, file), parsed);

  const std::string text = R"({"name": "Crate"})" + padding;
  const std::vector<std::string> entries = {
      std::string(200000, '\x81') + '\x00',                 // arrays of one, nested 200,000 deep
      std::string(129, '\x9f') + std::string(129, '\xff'),  // arrays of unknown length, 129 deep
      std::string(100000, '\xa1').append(1, '\x00'),        // maps of one
  };
  for (const std::string& entry : entries) {
    cache.Store("json1", file, text, entry);
    ASSERT_EQ(cache.Find("json1", file, text), entry);
    EXPECT_EQ(ParseContentJson(text, &cache, file), ParseContentJson(text));
  }
}

// A file's tree read back from the cache is the parsed value; an entry that
// is whole but no tree is passed over, the file parsed and the entry
// written anew.
TEST_F(ContentCacheTest, TreeReadBackEqualsTheParsedFile) {
  const std::string text = R"({"i": 3, "f": 1.0, "s": "\u00e9", "a": [[], {}, null, true], "pad": ")" +
                           std::string(5000, ' ') + "\"}";
  const std::string parsed = ParseContentJson(text).dump();
  EXPECT_EQ(ParseContentTree(text, &cache, file).Root().ToJson().dump(), parsed);
  ASSERT_TRUE(cache.Find("tree1", file, text));
  EXPECT_EQ(ParseContentTree(text, &cache, file).Root().ToJson().dump(), parsed);
  cache.Store("tree1", file, text, "a whole entry, but not a tree");
  EXPECT_EQ(ParseContentTree(text, &cache, file).Root().ToJson().dump(), parsed);
  const std::optional<std::string> rewritten = cache.Find("tree1", file, text);
  ASSERT_TRUE(rewritten);
  EXPECT_TRUE(ContentTree::Deserialize(*rewritten, 128));
}

TEST_F(ContentCacheTest, BadJsonFailsAlikeWithTheCacheAndIsNeverStored) {
  const std::string text = "{\"a\": [1, 2,]" + std::string(5000, ' ') + "}";
  std::string without;
  try {
    ParseContentJson(text);
  } catch (const std::exception& error) {
    without = error.what();
  }
  ASSERT_NE(without, "");
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      ParseContentJson(text, &cache, file);
      ADD_FAILURE() << "parsed bad JSON";
    } catch (const std::exception& error) {
      EXPECT_EQ(error.what(), without);
    }
    try {
      ParseContentTree(text, &cache, file);
      ADD_FAILURE() << "parsed bad JSON into a tree";
    } catch (const std::exception& error) {
      EXPECT_EQ(error.what(), without);
    }
  }
  EXPECT_FALSE(fs::exists(cache.Folder()));
}

}  // namespace
}  // namespace engine

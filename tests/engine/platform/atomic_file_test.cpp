/*
 * Checks the listener that is told the path of each file written atomically. The fixture's
 * listener appends each path to `heard`, and the tests write through a PreferenceStore or straight
 * through WriteFileAtomically, then compare that record. The listener outlives a single call, so
 * the fixture installs it and takes it out again around each test.
 */
#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/preference_store.h"
#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

// What a platform that must persist its files (the browser's IndexedDB) hears.
class AtomicWriteListenerTest : public ::testing::Test {
 protected:
  AtomicWriteListenerTest() {
    SetAtomicWriteListener([this](const std::string& path) { heard.push_back(path); });
  }
  // The listener captured `this`; left installed, it would push into a destroyed fixture on the
  // next write.
  ~AtomicWriteListenerTest() override { SetAtomicWriteListener({}); }

  testing::TempFolder folder;
  std::vector<std::string> heard;
};

TEST_F(AtomicWriteListenerTest, HearsEveryWriteOnceItIsInPlace) {
  const std::string path = folder.File("prefs.json");
  PreferenceStore prefs;
  prefs.Load(path);
  prefs.SetInt("LevelNumber", 2);
  ASSERT_EQ(heard, std::vector<std::string>{path});
  EXPECT_NE(testing::ReadText(path).find("\"LevelNumber\": 2"), std::string::npos);
  prefs.SetInt("MusicEnable", 0);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AtomicWriteListenerTest, HearsNothingOfAFailedWriteOrAfterItIsRemoved) {
  testing::WriteText(folder.File("plain-file"), "x");
  std::string error;
  // plain-file is a regular file, so nothing can be created below it and the write must fail.
  EXPECT_FALSE(WriteFileAtomically(folder.File("plain-file/prefs.json"), "{}", error));
  EXPECT_FALSE(error.empty());
  SetAtomicWriteListener({});
  EXPECT_TRUE(WriteFileAtomically(folder.File("prefs.json"), "{}", error)) << error;
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace engine

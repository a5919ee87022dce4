/*
 * Tests how PreferenceStore keeps typed values in a JSON file. Load reads the file, each Set or
 * DeleteKey writes the whole set back unless saves are held, and the getters answer from memory.
 * Most tests change one store and then read the file through a second one, so they see what really
 * reached the disk. The parameterized suites feed Load damaged files: a wholly unreadable one is
 * moved aside, a partly readable one keeps its good values, and in both cases the original bytes
 * survive under a numbered .damaged name.
 */
#include "engine/platform/preference_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  std::string Prefs() const { return folder.File("prefs.json"); }
  // Reads the file with a fresh store, as the next run of the program would, so nothing held only
  // in another store's memory can show up.
  PreferenceStore Reloaded() const {
    PreferenceStore store;
    store.Load(Prefs());
    return store;
  }
  TempFolder folder;
};

TEST_F(PreferenceStoreTest, ValuesSurviveAReloadWithTheirTypes) {
  {
    PreferenceStore store;
    store.Load(Prefs());
    store.SetInt("LevelNumber", 31);
    store.SetFloat("Volume", 2.0f);  // a whole float must come back a float
    // 0.1f has no exact decimal or binary form, so the file must hold enough digits to give back
    // the very same float.
    store.SetFloat("Sensitivity", 0.1f);
    store.SetString("Name", "Ada \xC3\xA9");
  }
  const PreferenceStore store = Reloaded();
  EXPECT_EQ(store.GetInt("LevelNumber"), 31);
  EXPECT_EQ(store.GetFloat("Volume"), 2.0f);
  EXPECT_EQ(store.GetFloat("Sensitivity"), 0.1f);
  EXPECT_EQ(store.GetString("Name"), "Ada \xC3\xA9");

  // The raw JSON is checked too, because the type of a number lives in how it is written: 2.0 is
  // read as a float, 2 as an integer.
  const auto document = nlohmann::json::parse(ReadText(Prefs()));
  EXPECT_TRUE(document["LevelNumber"].is_number_integer());
  EXPECT_TRUE(document["Volume"].is_number_float());
  EXPECT_TRUE(document["Name"].is_string());
}

TEST_F(PreferenceStoreTest, GetGivesTheDefaultForAbsentKeysAndOtherTypes) {
  PreferenceStore store;
  store.Load(Prefs());
  store.SetInt("count", 3);
  store.SetFloat("ratio", 0.5f);
  store.SetString("name", "x");
  EXPECT_EQ(store.GetInt("missing", 1), 1);
  // Numbers are not converted between types: "ratio" holds 0.5, yet GetInt gives the default 7 and
  // not 0, and below GetFloat on the integer 3 gives 9.0.
  EXPECT_EQ(store.GetInt("ratio", 7), 7);
  EXPECT_EQ(store.GetInt("name", 7), 7);
  EXPECT_EQ(store.GetFloat("count", 9.0f), 9.0f);
  EXPECT_EQ(store.GetString("count", "none"), "none");
}

TEST_F(PreferenceStoreTest, ASetReplacesTheValueWhateverItsType) {
  PreferenceStore store;
  store.Load(Prefs());
  store.SetString("SoundOn", "yes");
  store.SetInt("SoundOn", 0);
  // A key has one slot for all types, so the integer pushes out the string instead of standing
  // beside it.
  EXPECT_EQ(Reloaded().GetInt("SoundOn", 1), 0);
  EXPECT_EQ(Reloaded().GetString("SoundOn", "absent"), "absent");
}

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreAndIsOnlyWrittenByASet) {
  // The capture starts before Load, so the empty log at the end proves that a missing file is not
  // reported as an error.
  LogCapture log;
  PreferenceStore store;
  store.Load(Prefs());
  EXPECT_FALSE(store.HasKey("LevelNumber"));
  EXPECT_EQ(store.GetInt("LevelNumber", 1), 1);
  EXPECT_FALSE(std::filesystem::exists(Prefs()));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesItFromTheFile) {
  PreferenceStore store;
  store.Load(Prefs());
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.DeleteKey("a");
  // Deleting a key that was never set is harmless and leaves the others alone.
  store.DeleteKey("never-set");
  EXPECT_FALSE(store.HasKey("a"));
  const PreferenceStore reloaded = Reloaded();
  EXPECT_FALSE(reloaded.HasKey("a"));
  EXPECT_TRUE(reloaded.HasKey("b"));
}

TEST_F(PreferenceStoreTest, HeldChangesStayInMemoryUntilSavedAtOnceOrTheHoldEnds) {
  PreferenceStore store;
  store.Load(Prefs());
  store.SetInt("kept", 1);
  store.SetInt("gone", 1);
  // From here on changes of all kinds, deletions included, reach memory only; each Reloaded()
  // below shows the file and each call on `store` shows the memory.
  store.HoldSaves(true);
  store.SetInt("kept", 2);
  store.SetString("name", "Ada");
  store.DeleteKey("gone");
  EXPECT_EQ(store.GetInt("kept"), 2);
  // A crash now would find the file as it was before the hold.
  EXPECT_EQ(Reloaded().GetInt("kept"), 1);
  EXPECT_TRUE(Reloaded().HasKey("gone"));
  EXPECT_FALSE(Reloaded().HasKey("name"));

  // SaveHeld writes what has piled up but does not end the hold: the later change to "last" stays
  // out of the file again.
  store.SaveHeld();
  EXPECT_EQ(Reloaded().GetInt("kept"), 2);
  EXPECT_EQ(Reloaded().GetString("name"), "Ada");
  EXPECT_FALSE(Reloaded().HasKey("gone"));

  // Nothing changed since: no write, so a file changed meanwhile stays.
  WriteText(Prefs(), "{\"kept\": 7}\n");
  store.SaveHeld();
  EXPECT_EQ(Reloaded().GetInt("kept"), 7);

  store.SetInt("last", 3);
  EXPECT_FALSE(Reloaded().HasKey("last"));
  // Ending the hold writes the pending change without a call to SaveHeld.
  store.HoldSaves(false);
  EXPECT_EQ(Reloaded().GetInt("last"), 3);
  // A save writes the store's whole set and does not merge with the file, so the 7 put there by
  // hand gives way to the 2 in memory.
  EXPECT_EQ(Reloaded().GetInt("kept"), 2);
  store.SetInt("after", 4);  // each change is written again
  EXPECT_EQ(Reloaded().GetInt("after"), 4);
}

TEST_F(PreferenceStoreTest, EveryWriteLeavesNoTemporaryFileBehind) {
  PreferenceStore store;
  store.Load(Prefs());
  for (int i = 0; i < 5; ++i) store.SetInt("i", i);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    // Only the file itself may be left after five saves; a leftover temporary file would show up
    // here under another name.
    EXPECT_EQ(entry.path().filename(), "prefs.json");
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(PreferenceStoreTest, ValuesJsonCannotHoldAreRefusedWithAnError) {
  PreferenceStore store;
  store.Load(Prefs());
  store.SetFloat("speed", 1.5f);
  store.SetString("name", "ok");
  LogCapture log;
  // JSON has no NaN or infinity, and the bytes FF and FE never occur in UTF-8. Each of the three
  // calls logs one error, two for 'speed' and one for 'name', and the earlier good values stay in
  // place.
  store.SetFloat("speed", std::nanf(""));
  store.SetFloat("speed", INFINITY);
  store.SetString("name", "\xFF\xFE");
  EXPECT_EQ(log.Count("error: preferences"), 3);
  EXPECT_EQ(log.Count("'speed'"), 2);
  EXPECT_EQ(log.Count("'name'"), 1);
  EXPECT_EQ(Reloaded().GetFloat("speed"), 1.5f);
  EXPECT_EQ(Reloaded().GetString("name"), "ok");
}

TEST_F(PreferenceStoreTest, AFailedWriteIsLoggedOnceAndKeepsTheValuesInMemory) {
  // A folder that cannot exist: its parent is a regular file. This fails
  // for every user, root included.
  WriteText(folder.File("plain-file"), "x");
  const std::string path = folder.File("plain-file/prefs.json");
  PreferenceStore store;
  store.Load(path);
  LogCapture log;
  store.SetInt("LevelNumber", 4);
  store.SetString("Name", "Ada");
  store.DeleteKey("Name");
  // Three changes each try to save and fail, but only the first failure is logged, so a full or
  // missing disk does not flood the log.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(path));
  EXPECT_EQ(store.GetInt("LevelNumber"), 4);
}

struct DamagedCase {
  // Also becomes the last part of the test's name, so it must be unique in the suite and made of
  // letters, digits or underscores.
  const char* name;
  std::string contents;
  const char* reason;  // part of the error message
};

// Googletest finds this by argument lookup and prints the name in place of the contents, which run
// to two megabytes in one case.
void PrintTo(const DamagedCase& damage, std::ostream* out) { *out << damage.name; }

class DamagedPreferences : public PreferenceStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedPreferences, AreReportedOnceKeptAsideAndReplacedByDefaults) {
  const DamagedCase& damage = GetParam();
  WriteText(Prefs(), damage.contents);
  LogCapture log;
  PreferenceStore store;
  store.Load(Prefs());

  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string& line = log.Lines()[0];
  // rfind from position 0 can only match at the start, so this is a "starts with" test.
  EXPECT_EQ(line.rfind("error: ", 0), 0u) << line;
  EXPECT_NE(line.find(Prefs()), std::string::npos) << line;
  EXPECT_NE(line.find(damage.reason), std::string::npos) << line;
  EXPECT_NE(line.find(".damaged-1"), std::string::npos) << line;

  EXPECT_EQ(ReadText(Prefs() + ".damaged-1"), damage.contents);
  // The damaged file is moved, not copied, and no new one is written until something is set.
  EXPECT_FALSE(std::filesystem::exists(Prefs()));
  EXPECT_FALSE(store.HasKey("LevelNumber"));
  EXPECT_EQ(store.GetInt("LevelNumber", 1), 1);
}

// Each reason must match what Load found first. 1e400 and 100000 open brackets count as "not an
// object" although neither parses to a usable value, and the last case, a little over 2 << 20 =
// 2097152 bytes, is refused for its size even though it is valid JSON.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPreferences,
    ::testing::Values(DamagedCase{"TruncatedJson", "{\"LevelNumber\": 4", "bad JSON"},
                      DamagedCase{"Empty", "", "bad JSON"},
                      DamagedCase{"TopLevelArray", "[1, 2]", "not an object"},
                      DamagedCase{"TopLevelNumber", "12", "not an object"},
                      DamagedCase{"TopLevelHugeNumber", "1e400", "not an object"},
                      DamagedCase{"UnclosedDeepNesting", std::string(100000, '['), "not an object"},
                      DamagedCase{"LargerThanAnyPreferenceFile",
                                  "{\"Name\": \"" + std::string(2 << 20, 'a') + "\"}", "bytes"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// A file of which some values are readable and some are not.
struct PartlyReadableCase {
  const char* name;
  std::string contents;
  std::vector<std::string> setAside;                   // quoted in the error
  std::map<std::string, PreferenceValue> readable;  // kept as they were
};

void PrintTo(const PartlyReadableCase& file, std::ostream* out) { *out << file.name; }

class PartlyReadablePreferences : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<PartlyReadableCase> {
 protected:
  // Checks each readable value with the getter of its own type, then that the keys set aside are
  // absent. A fatal failure here leaves only this helper, not the test that called it.
  void ExpectReadable(const PreferenceStore& store) const {
    for (const auto& [key, value] : GetParam().readable) {
      // HasKey comes first, since a lost value of 0 could look the same as a getter's answer for a
      // missing key.
      ASSERT_TRUE(store.HasKey(key)) << key;
      if (const int* number = std::get_if<int>(&value)) {
        EXPECT_EQ(store.GetInt(key), *number) << key;
      } else if (const float* real = std::get_if<float>(&value)) {
        EXPECT_EQ(store.GetFloat(key), *real) << key;
      } else {
        EXPECT_EQ(store.GetString(key), std::get<std::string>(value)) << key;
      }
    }
    for (const std::string& key : GetParam().setAside) EXPECT_FALSE(store.HasKey(key)) << key;
  }
};

TEST_P(PartlyReadablePreferences, KeepEveryReadableValueThroughTwoSavesAndSetAsideTheRest) {
  const PartlyReadableCase& file = GetParam();
  WriteText(Prefs(), file.contents);
  LogCapture log;
  {
    PreferenceStore store;
    store.Load(Prefs());
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0];
    EXPECT_EQ(line.rfind("error: preferences '" + Prefs() + "': set aside", 0), 0u) << line;
    // The one line must name all the keys set aside, each in quotes.
    for (const std::string& key : file.setAside) EXPECT_NE(line.find("'" + key + "'"), std::string::npos) << line;
    EXPECT_NE(line.find(".damaged-1"), std::string::npos) << line;
    ExpectReadable(store);
  }
  // The copy holds the file byte for byte, so the values set aside can still be recovered by hand.
  EXPECT_EQ(ReadText(Prefs() + ".damaged-1"), file.contents);

  // Two runs of the game, each saving a value of its own.
  for (int run = 1; run <= 2; ++run) {
    PreferenceStore store;
    store.Load(Prefs());
    // In the first run no Set has been made yet, so the readable values must already be back in
    // the file, without the bad ones. Otherwise this Load would log a second line and make
    // .damaged-2.
    ExpectReadable(store);
    store.SetInt("Run", run);
  }
  const PreferenceStore last = Reloaded();
  ExpectReadable(last);
  EXPECT_EQ(last.GetInt("Run"), 2);
  EXPECT_EQ(log.Lines().size(), 1u) << "a later run found something to set aside: " << log.Lines().back();
  EXPECT_FALSE(std::filesystem::exists(Prefs() + ".damaged-2"));
}

// Each case sits at a limit. 1e400 and -2e308 exceed a double, 1e39 fits a double but not a float,
// and 2147483648 is one more than an int holds while 2147483647 is kept. With a key given twice
// the last value decides: null then 9 reads as 9, but 1 then null is set aside.
INSTANTIATE_TEST_SUITE_P(
    Files, PartlyReadablePreferences,
    ::testing::Values(
        PartlyReadableCase{"NumberBeyondADouble", "{\"LevelNumber\": 1e400}", {"LevelNumber"}, {}},
        PartlyReadableCase{"NumbersBeyondADoubleAmongGoodOnes",
                           "{\"LevelNumber\": 12, \"Speed\": -2e308, \"SoundOn\": 0, \"Far\": 1e400}",
                           {"Speed", "Far"},
                           {{"LevelNumber", 12}, {"SoundOn", 0}}},
        PartlyReadableCase{"FloatBeyondAFloat",
                           "{\"LevelNumber\": 12, \"SoundOn\": 0, \"Volume\": 1e39}",
                           {"Volume"},
                           {{"LevelNumber", 12}, {"SoundOn", 0}}},
        PartlyReadableCase{"Null",
                           "{\"LevelNumber\": 7, \"SoundOn\": null, \"Name\": \"Ada\", \"Volume\": 0.5}",
                           {"SoundOn"},
                           {{"LevelNumber", 7}, {"Name", std::string("Ada")}, {"Volume", 0.5f}}},
        PartlyReadableCase{"Bool", "{\"LevelNumber\": 4, \"SoundOn\": true}", {"SoundOn"}, {{"LevelNumber", 4}}},
        PartlyReadableCase{"Array", "{\"SoundOn\": [1, [2]], \"LevelNumber\": 3}", {"SoundOn"}, {{"LevelNumber", 3}}},
        PartlyReadableCase{"DeeplyNestedValue",
                           "{\"LevelNumber\": 5, \"Deep\": " + std::string(100000, '[') + std::string(100000, ']') +
                               "}",
                           {"Deep"},
                           {{"LevelNumber", 5}}},
        PartlyReadableCase{"Object", "{\"LevelNumber\": {\"v\": 1}, \"SoundOn\": 1}", {"LevelNumber"}, {{"SoundOn", 1}}},
        PartlyReadableCase{"IntegersOutsideTheIntRange",
                           "{\"A\": 2147483648, \"B\": -2147483649, \"C\": 100000000000000000000, "
                           "\"LevelNumber\": 2147483647, \"SoundOn\": -2147483648}",
                           {"A", "B", "C"},
                           {{"LevelNumber", 2147483647}, {"SoundOn", std::numeric_limits<int>::min()}}},
        PartlyReadableCase{"KeyGivenTwiceKeepsItsLastValue",
                           "{\"LevelNumber\": null, \"LevelNumber\": 9, \"SoundOn\": 1, \"SoundOn\": null}",
                           {"SoundOn"},
                           {{"LevelNumber", 9}}}),
    [](const ::testing::TestParamInfo<PartlyReadableCase>& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, ALinkedFileIsReadAndWrittenThroughItsLink) {
  const std::string target = folder.File("elsewhere/real.json");
  std::filesystem::create_directories(folder.File("elsewhere"));
  WriteText(target, "{\"LevelNumber\": 12, \"SoundOn\": 0}");
  // The link's target is relative, so it is resolved from the link's own folder and not from the
  // working directory.
  std::filesystem::create_symlink("elsewhere/real.json", Prefs());
  LogCapture log;
  for (int run = 1; run <= 2; ++run) {
    PreferenceStore store;
    store.Load(Prefs());
    // Run 1 reads 12 and writes 13, run 2 reads 13 and writes 14, the value found in the target at
    // the end.
    EXPECT_EQ(store.GetInt("LevelNumber"), 11 + run);
    EXPECT_EQ(store.GetInt("SoundOn", 1), 0);
    store.SetInt("LevelNumber", 12 + run);
  }
  EXPECT_TRUE(log.Lines().empty());
  // Replacing the file by renaming over the link's path would turn the link into a regular file
  // and leave the target stale; the save has to replace the target itself.
  EXPECT_TRUE(std::filesystem::is_symlink(Prefs()));
  EXPECT_EQ(nlohmann::json::parse(ReadText(target))["LevelNumber"], 14);
  EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
}

TEST_F(PreferenceStoreTest, ALinkedFileKeepsItsLinkWhenPartlyOrWhollyDamaged) {
  const std::string target = folder.File("real.json");
  std::filesystem::create_symlink("real.json", Prefs());
  for (const std::string contents : {"{\"LevelNumber\": 12, \"Volume\": 1e39}", "not json"}) {
    // Written to the target, so the second round also reaches the store through the link left by
    // the first.
    WriteText(target, contents);
    LogCapture log;
    PreferenceStore store;
    store.Load(Prefs());
    EXPECT_EQ(log.Lines().size(), 1u);
    store.SetInt("SoundOn", 1);
    EXPECT_TRUE(std::filesystem::is_symlink(Prefs())) << contents;
    EXPECT_EQ(Reloaded().GetInt("SoundOn"), 1) << contents;
  }
  // The kept copies are named after the link, prefs.json, not after real.json, and number 2 comes
  // from the second round.
  EXPECT_EQ(ReadText(Prefs() + ".damaged-1"), "{\"LevelNumber\": 12, \"Volume\": 1e39}");
  EXPECT_EQ(ReadText(Prefs() + ".damaged-2"), "not json");
}

TEST_F(PreferenceStoreTest, AKeyThatIsNotUtf8IsRefusedAndTheFileStaysWritable) {
  PreferenceStore store;
  store.Load(Prefs());
  store.SetInt("LevelNumber", 3);
  LogCapture log;
  // FF and FE are never valid in UTF-8, and C3 is a lead byte without its second byte. One such
  // key let into memory would be part of every later save, so the good SetInt below proves that
  // none got in.
  store.SetInt("\xFF", 1);
  store.SetFloat("\xC3", 1.0f);
  store.SetString("\xFE", "x");
  EXPECT_EQ(log.Count("error: preferences"), 3);
  store.SetInt("SoundOn", 0);
  EXPECT_EQ(Reloaded().GetInt("LevelNumber"), 3);
  EXPECT_EQ(Reloaded().GetInt("SoundOn", 1), 0);
}

TEST_F(PreferenceStoreTest, EachDamagedFileIsKeptUnderItsOwnNumber) {
  WriteText(Prefs(), "first damage");
  PreferenceStore store;
  store.Load(Prefs());
  store.SetInt("LevelNumber", 2);  // the game goes on and writes a good file
  WriteText(Prefs(), "second damage");
  // The same store loads again: .damaged-1 is taken, so the second file gets the next free number
  // and the first copy is not overwritten.
  store.Load(Prefs());
  EXPECT_EQ(ReadText(Prefs() + ".damaged-1"), "first damage");
  EXPECT_EQ(ReadText(Prefs() + ".damaged-2"), "second damage");
}

TEST(PreferenceStoreCurrent, FallsBackToAnInMemoryStoreWhenNoneIsSet) {
  PreferenceStore mine;
  PreferenceStore::SetCurrent(&mine);
  PreferenceStore::Current().SetInt("k", 5);
  EXPECT_EQ(mine.GetInt("k"), 5);
  // `mine` is a local, so the pointer to it is withdrawn before the test returns.
  PreferenceStore::SetCurrent(nullptr);
  EXPECT_NE(&PreferenceStore::Current(), &mine);
  // An empty path marks the fallback store as one without a file behind it.
  EXPECT_TRUE(PreferenceStore::Current().Path().empty());
}

}  // namespace
}  // namespace engine

// A process killed in the middle of saving must leave a file that holds a
// complete set of old or new values: never torn, never half a round.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

constexpr int kKeys = 8;
// A large value makes each write take long enough to be caught midway.
const std::string kPadding(128 * 1024, 'p');

std::string Key(int i) { return "k" + std::to_string(i); }

// Writes rounds forever: round r sets k0..k7 to r one after another, each
// Set saving the file. Goes on where the file stands, so a round cut short
// by a kill is finished by the next writer.
[[noreturn]] void WriteRoundsForever(const std::string& path) {
  Log::SetStdout(false);
  PreferenceStore store;
  store.Load(path);
  int round = store.GetInt(Key(0), 0);
  int next = 0;
  while (next < kKeys && store.GetInt(Key(next), 0) == round) ++next;
  if (next == kKeys) {
    ++round;
    next = 0;
  }
  for (;; ++round, next = 0) {
    for (int i = next; i < kKeys; ++i) store.SetInt(Key(i), round);
  }
}

// How many saves a consistent file holds: round r has its keys set to r in
// order (a key not yet written reads 0), so the values are r for a prefix of
// the keys and r - 1 for the rest. Anything else is described in `problem`.
int SavesIn(const std::string& path, std::string& problem) {
  const std::string text = testing::ReadText(path);
  const auto document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) {
    problem = "torn file of " + std::to_string(text.size()) + " bytes";
    return -1;
  }
  if (document.value("padding", std::string()) != kPadding) problem = "the padding value is cut";
  const int round = document.value(Key(0), 0);
  int prefix = 0;
  while (prefix < kKeys && document.value(Key(prefix), 0) == round) ++prefix;
  for (int i = prefix; i < kKeys; ++i) {
    const int value = document.value(Key(i), 0);
    if (value != round - 1) problem = "round " + std::to_string(round) + " has " + Key(i) + " = " + std::to_string(value);
  }
  return round == 0 ? 0 : (round - 1) * kKeys + prefix;
}

// Reads the file over and over while the writer runs (a reader, too, must
// only ever see complete sets of values) until the writer has saved at
// least once more, then for `micros` longer: a random moment to kill it.
void WatchWhileWriting(const std::string& path, int micros, int& lastSaves, std::string& problem) {
  using Clock = std::chrono::steady_clock;
  const int savesBefore = lastSaves;
  const auto giveUp = Clock::now() + std::chrono::seconds(30);
  auto until = Clock::time_point::max();
  while (problem.empty() && Clock::now() < until) {
    const int saves = SavesIn(path, problem);
    if (saves < lastSaves) problem = std::to_string(saves) + " saves after " + std::to_string(lastSaves);
    lastSaves = std::max(lastSaves, saves);
    if (until == Clock::time_point::max() && lastSaves > savesBefore) {
      until = Clock::now() + std::chrono::microseconds(micros);
    }
    if (Clock::now() > giveUp) problem = "the writer saved nothing";
  }
}

TEST(PreferenceStoreKill, AKilledWriterLeavesACompleteOldOrNewSetOfValues) {
  testing::TempFolder folder;
  const std::string path = folder.File("prefs.json");
  {
    PreferenceStore first;
    first.Load(path);
    first.SetString("padding", kPadding);
  }
  std::mt19937 random(20240611u);
  std::uniform_int_distribution<int> delayMicros(0, 20000);
  int lastSaves = 0;
  for (int kill = 0; kill < 25; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) WriteRoundsForever(path);
    std::string problem;
    WatchWhileWriting(path, delayMicros(random), lastSaves, problem);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
    ASSERT_EQ(problem, "") << "while writing, before kill " << kill;

    const int saves = SavesIn(path, problem);
    ASSERT_EQ(problem, "") << "after kill " << kill;
    ASSERT_GE(saves, lastSaves) << "kill " << kill << " lost values already saved";
    lastSaves = saves;
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace engine

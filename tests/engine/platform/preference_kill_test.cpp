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
const std::string kPadding(256 * 1024, 'p');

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

// The round a consistent file is in: the values (0 for a key not yet
// written) are r for a prefix of the keys and r - 1 for the rest. Anything
// else is described in `problem`.
int RoundOf(const std::string& path, std::string& problem) {
  const std::string text = testing::ReadText(path);
  const auto document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) {
    problem = "torn file of " + std::to_string(text.size()) + " bytes";
    return -1;
  }
  if (document.value("padding", std::string()) != kPadding) problem = "the padding value is cut";
  const int round = document.value(Key(0), 0);
  bool inPrefix = true;
  for (int i = 0; i < kKeys; ++i) {
    const int value = document.value(Key(i), 0);
    if (value != round) inPrefix = false;
    if (value != (inPrefix ? round : round - 1)) {
      problem = "round " + std::to_string(round) + " has " + Key(i) + " = " + std::to_string(value);
    }
  }
  return round;
}

// Lets the writer run for `micros`, reading the file all the while: a
// reader, too, must only ever see complete sets of values.
void WatchWhileWriting(const std::string& path, int micros, int& lastRound, std::string& problem) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
  while (problem.empty() && std::chrono::steady_clock::now() < until) {
    const int round = RoundOf(path, problem);
    if (round < lastRound) problem = "round " + std::to_string(round) + " after " + std::to_string(lastRound);
    lastRound = std::max(lastRound, round);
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
  std::uniform_int_distribution<int> delayMicros(1000, 40000);
  int lastRound = 0;
  for (int kill = 0; kill < 60; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) WriteRoundsForever(path);
    std::string problem;
    WatchWhileWriting(path, delayMicros(random), lastRound, problem);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
    ASSERT_EQ(problem, "") << "while writing, before kill " << kill;

    const int round = RoundOf(path, problem);
    ASSERT_EQ(problem, "") << "after kill " << kill;
    ASSERT_GE(round, lastRound) << "kill " << kill << " lost values already saved";
    lastRound = round;
  }
  EXPECT_GT(lastRound, 1) << "the writer never finished a round";
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace engine

/*
 * Checks that progression events end up as JSON lines in a queue file, in the order they were
 * added. Events added before Initialize wait in memory and are written by it; later ones go
 * straight to the file. The tests read that file back from a temporary folder, and also cover a
 * queue that cannot be written, the tracking request on the desktop and the process-wide current
 * client.
 */
#include "engine/platform/analytics_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/platform_info.h"
#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

std::vector<nlohmann::json> QueueLines(const std::string& path) {
  std::istringstream text(testing::ReadText(path));
  std::vector<nlohmann::json> lines;
  // A line that is not complete JSON makes parse throw, which fails the test that called this.
  for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

std::int64_t Now() {
  using namespace std::chrono;
  // Whole seconds since the epoch, the same unit as the time field, so the two can be compared
  // directly.
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

class AnalyticsClientTest : public ::testing::Test {
 protected:
  // Declared before the client, which is built from its path and is destroyed first.
  testing::TempFolder folder;
  AnalyticsClient client{folder.Path()};
};

TEST_F(AnalyticsClientTest, EachProgressionEventIsOneJsonLineInTheQueue) {
  client.Initialize();
  const std::int64_t before = Now();
  client.AddProgressionEvent(ProgressionStatus::Start, "Level_1", "LevelProgress");
  client.AddProgressionEvent(ProgressionStatus::Complete, "Level_1", "LevelProgress");
  client.AddProgressionEvent(ProgressionStatus::Fail, "Level_31", "LevelProgress");
  const std::int64_t after = Now();

  EXPECT_EQ(client.QueuePath(), folder.File("analytics-queue.jsonl"));
  const std::string first = testing::ReadText(client.QueuePath());
  // Searching backwards from position 0 can match only at the start. The raw text is compared
  // because parsing into nlohmann::json would lose the order of the keys.
  EXPECT_EQ(first.rfind(R"({"status":"start","progression01":"Level_1","progression02":"LevelProgress","time":)", 0),
            0u)
      << first;
  const auto lines = QueueLines(client.QueuePath());
  ASSERT_EQ(lines.size(), 3u);
  const char* statuses[] = {"start", "complete", "fail"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["status"], statuses[i]);
    EXPECT_EQ(lines[i]["progression02"], "LevelProgress");
    // The bounds are inclusive because all the calls often fall within the same second.
    EXPECT_GE(lines[i]["time"].get<std::int64_t>(), before);
    EXPECT_LE(lines[i]["time"].get<std::int64_t>(), after);
  }
  EXPECT_EQ(lines[2]["progression01"], "Level_31");
}

TEST_F(AnalyticsClientTest, EventsBeforeInitializeAreWrittenThenInOrder) {
  client.AddProgressionEvent(ProgressionStatus::Start, "Level_1", "LevelProgress");
  client.AddProgressionEvent(ProgressionStatus::Fail, "Level_1", "LevelProgress");
  EXPECT_FALSE(client.IsInitialized());
  EXPECT_EQ(client.PendingCount(), 2u);
  // Nothing may touch the disk before Initialize, so not even an empty queue file exists yet.
  EXPECT_FALSE(std::filesystem::exists(folder.File("analytics-queue.jsonl")));

  client.Initialize();
  client.AddProgressionEvent(ProgressionStatus::Start, "Level_2", "LevelProgress");
  client.Initialize();  // a second call writes nothing twice
  const auto lines = QueueLines(client.QueuePath());
  // Two waiting events plus one added later; the repeated Initialize must neither write the first
  // two again nor clear the file.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["status"], "start");
  EXPECT_EQ(lines[1]["status"], "fail");
  EXPECT_EQ(lines[2]["progression01"], "Level_2");
  EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(AnalyticsClientTest, AQueueThatCannotBeWrittenIsLoggedOnceAndNeverStopsTheGame) {
  testing::WriteText(folder.File("plain-file"), "x");
  // The parent of this path is a regular file, so the folder cannot be created and each write must
  // fail.
  AnalyticsClient blocked(folder.File("plain-file/analytics"));
  blocked.Initialize();
  // Capturing starts after Initialize, so just the three adds are counted; together they may log
  // one line.
  LogCapture log;
  for (int i = 0; i < 3; ++i) blocked.AddProgressionEvent(ProgressionStatus::Start, "Level_1", "LevelProgress");
  EXPECT_EQ(log.Count("error: analytics queue"), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AnalyticsClientTest, TheTrackingRequestIsUnavailableOnTheDesktop) {
  EXPECT_FALSE(client.IsTrackingRequestAvailable());
  LogCapture log;
  bool answered = false;
  // The refusal is the return value: the callback is not called, so a caller must not wait for it.
  EXPECT_FALSE(client.RequestTrackingAuthorization([&answered](TrackingAuthorization) { answered = true; }));
  EXPECT_FALSE(answered);
  EXPECT_TRUE(log.Contains("only on iOS"));
}

TEST(AnalyticsClientCurrent, QueuesInTheDataFolderUnlessAnotherClientIsSet) {
  testing::TempFolder folder;
  // Set before the default client is first used, since that client takes its folder from here.
  PlatformInfo::SetDataFolder(folder.Path());
  AnalyticsClient mine(folder.File("mine"));
  AnalyticsClient::SetCurrent(&mine);
  EXPECT_EQ(&AnalyticsClient::Current(), &mine);
  // The current client is held by pointer, so it is reset before mine goes out of scope; null
  // brings back the default one.
  AnalyticsClient::SetCurrent(nullptr);
  AnalyticsClient::Current().Initialize();
  EXPECT_EQ(AnalyticsClient::Current().QueuePath(), folder.File("analytics-queue.jsonl"));
  PlatformInfo::SetDataFolder("");
}

}  // namespace
}  // namespace engine

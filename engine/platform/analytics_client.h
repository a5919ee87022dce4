// The analytics service client: progression events of the game's levels,
// queued as JSON lines in the user's data folder for a later upload.
//
// Each event is one line of "analytics-queue.jsonl":
//   {"status":"start","progression01":"Level_1","progression02":"LevelProgress","time":1700000000}
// with `time` in whole seconds since 1970 (UTC) at the moment it was added.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete" or "fail".
const char* ProgressionStatusName(ProgressionStatus status);

// The operating system's answer to a tracking-permission request.
enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

class AnalyticsClient {
 public:
  static constexpr const char* kQueueFileName = "analytics-queue.jsonl";

  // `queueFolder`: where the queue file goes; empty means the user's data
  // folder (PlatformInfo::DataFolder), looked up at Initialize.
  explicit AnalyticsClient(std::string queueFolder = "");

  // The client of the running game, for static game code. Until SetCurrent
  // names one it is a process-wide client that queues in the data folder.
  static AnalyticsClient& Current();
  // `client` must outlive its use as the current one; null restores the
  // process-wide client.
  static void SetCurrent(AnalyticsClient* client);

  // Opens the queue and writes the events added before, in order. A second
  // call does nothing.
  void Initialize();
  bool IsInitialized() const { return initialized_; }

  // The tracking-permission request exists on iOS only; the desktop has none.
  bool IsTrackingRequestAvailable() const;
  // Where available, asks the operating system and later calls `listener`
  // with its answer. Here it logs that the request is unavailable, never
  // calls the listener and returns false; ask IsTrackingRequestAvailable first.
  bool RequestTrackingAuthorization(const std::function<void(TrackingAuthorization)>& listener);

  // Queues one event. Before Initialize it is kept in memory. Never blocks
  // the game on a network and never fails it: a queue file that cannot be
  // written is logged once and the event is dropped.
  void AddProgressionEvent(ProgressionStatus status, std::string_view first, std::string_view second);

  // The queue file; empty before Initialize.
  const std::string& QueuePath() const { return queuePath_; }
  // Events added before Initialize, waiting to be written.
  std::size_t PendingCount() const { return pending_.size(); }

 private:
  void Append(const std::string& line);

  std::string queueFolder_;
  std::string queuePath_;
  bool initialized_ = false;
  bool writeErrorLogged_ = false;
  std::vector<std::string> pending_;
};

}  // namespace engine

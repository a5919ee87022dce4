/*
 * Turns progression events into single JSON lines and appends them to a queue file. An event is
 * stamped and serialised when it is added, then either held in memory or written straight away,
 * depending on whether Initialize has run. Initialize settles the file path first, because the
 * write step relies on it, and then drains what was held. The current client is a plain unguarded
 * pointer with a process-wide fallback.
 */
#include "engine/platform/analytics_client.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/platform_info.h"

namespace engine {
namespace {

AnalyticsClient* g_current = nullptr;

std::int64_t UnixSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  return "start";
}

AnalyticsClient::AnalyticsClient(std::string queueFolder) : queueFolder_(std::move(queueFolder)) {}

AnalyticsClient& AnalyticsClient::Current() {
  static AnalyticsClient processWide;
  return g_current ? *g_current : processWide;
}

void AnalyticsClient::SetCurrent(AnalyticsClient* client) { g_current = client; }

void AnalyticsClient::Initialize() {
  if (initialized_) return;
  const std::string folder = queueFolder_.empty() ? PlatformInfo::DataFolder() : queueFolder_;
  queuePath_ = (std::filesystem::path(folder) / kQueueFileName).string();
  initialized_ = true;
  std::vector<std::string> waiting;
  // The swap leaves pending_ empty, so PendingCount drops to 0 and the held lines are not kept
  // after being handed to Append.
  waiting.swap(pending_);
  for (const std::string& line : waiting) Append(line);
}

bool AnalyticsClient::IsTrackingRequestAvailable() const { return PlatformInfo::IsIOS(); }

bool AnalyticsClient::RequestTrackingAuthorization(const std::function<void(TrackingAuthorization)>& /*listener*/) {
  Log::Error("analytics: the tracking-permission request exists only on iOS; not available on " +
             PlatformInfo::PlatformName());
  return false;
}

void AnalyticsClient::AddProgressionEvent(ProgressionStatus status, std::string_view first, std::string_view second) {
  nlohmann::ordered_json event;
  event["status"] = ProgressionStatusName(status);
  event["progression01"] = first;
  event["progression02"] = second;
  event["time"] = UnixSeconds();
  // An indent of -1 keeps the event on one line, and line breaks inside the strings are escaped.
  // The replace handler swaps invalid UTF-8 for a replacement character where dump would otherwise
  // throw.
  std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!initialized_) {
    pending_.push_back(std::move(line));
    return;
  }
  Append(line);
}

void AnalyticsClient::Append(const std::string& line) {
  std::error_code ec;
  // The error code is not looked at here, since a missing folder shows up as a failed fopen.
  std::filesystem::create_directories(std::filesystem::path(queuePath_).parent_path(), ec);
  // Append mode keeps the lines of earlier runs until something else takes them away.
  std::FILE* file = std::fopen(queuePath_.c_str(), "ab");
  bool ok = file != nullptr;
  if (ok) {
    ok = std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fputc('\n', file) != EOF;
    // fclose stands first so that it runs even after a failed write; buffered bytes may only fail
    // to reach the file at this point.
    ok = std::fclose(file) == 0 && ok;
  }
  // After the first logged failure later events are still tried, so writing resumes silently once
  // the file can be written again.
  if (ok || writeErrorLogged_) return;
  writeErrorLogged_ = true;
  Log::Error("analytics queue '" + queuePath_ + "' cannot be written: " + std::strerror(errno) +
             "; events are dropped");
}

}  // namespace engine

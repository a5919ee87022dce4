/*
 * Raises real signals in the test process to check that CatchStopSignals turns them into a request
 * StopRequested reports, and that calling it again clears that request.
 */
#include "app/runner/stop_signal.h"

#include <gtest/gtest.h>

#include <csignal>

namespace app {
namespace {

TEST(StopSignal, InterruptAndTerminateAskTheRunToStopAndLeaveTheProcessAlive) {
  for (int signal : {SIGINT, SIGTERM}) {
    CatchStopSignals();
    EXPECT_FALSE(StopRequested());
    std::raise(signal);
    EXPECT_TRUE(StopRequested()) << signal;
  }
  CatchStopSignals();
  EXPECT_FALSE(StopRequested()) << "each run starts without a stop";
  // Handlers belong to the whole process, so the defaults go back for later tests.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

TEST(StopSignal, ASignalTheCallerIgnoresStaysIgnored) {
  std::signal(SIGTERM, SIG_IGN);
  CatchStopSignals();
  std::raise(SIGTERM);
  EXPECT_FALSE(StopRequested());
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

}  // namespace
}  // namespace app

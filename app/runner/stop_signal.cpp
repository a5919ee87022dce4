/*
 * Turns SIGINT and SIGTERM into a flag that the run can poll.
 */
#include "app/runner/stop_signal.h"

#include <csignal>

namespace app {
namespace {

// The handler can interrupt at any point, so it only stores to a type written in one piece.
volatile std::sig_atomic_t g_stopRequested = 0;

extern "C" void AskToStop(int /*signal*/) { g_stopRequested = 1; }

void Catch(int signal) {
  struct sigaction action {};
  if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) return;
  action = {};
  action.sa_handler = AskToStop;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void CatchStopSignals() {
  g_stopRequested = 0;
  Catch(SIGINT);
  Catch(SIGTERM);
}

bool StopRequested() { return g_stopRequested != 0; }

}  // namespace app

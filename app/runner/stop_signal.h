// Ends a run cleanly when the process is asked to stop (SIGINT, SIGTERM):
// the frame in progress finishes, the summary line is printed and the
// process exits as after its last frame, so what it holds is released and
// a sanitizer build still checks for leaks.
#pragma once

namespace app {

// Installs the handlers; a signal its caller ignores stays ignored.
void CatchStopSignals();
// Whether a stop was asked for since CatchStopSignals.
bool StopRequested();

}  // namespace app

// How long this process has run, as the system counts it from its start
// (before the dynamic linker loaded a single library): to a hundredth of a
// second on Linux.
#pragma once

#include <optional>

namespace app {

// Seconds since the process started; none where the system does not say
// (a browser).
std::optional<double> SecondsSinceProcessStart();

}  // namespace app

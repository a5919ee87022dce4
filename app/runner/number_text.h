// Numbers written by a person on the command line or in a script: plain
// decimals only, so "nan", "inf", "0x10" and the like are refused instead
// of read as something nobody meant.
#pragma once

#include <string>

namespace app {

// The longest run a person would ask for: a day of game time, in seconds.
// It also bounds script times, and keeps every frame count far from overflow.
constexpr double kLongestRunSeconds = 24.0 * 60.0 * 60.0;

// Reads `text` whole as a finite decimal number ("2", "-0.5", "1.5e3");
// false for anything else, a number beyond a double included.
bool ReadDecimal(const std::string& text, double& out);

}  // namespace app

/*
 * Turns the argument list into an Options, stopping at the first argument it cannot accept and
 * leaving one message in `error`. Flags set a bool directly; an option with a value is looked up
 * in a table of readers, which write into that same Options and return the rule the value broke,
 * or an empty string. Once the arguments are read, OptionConflict checks the combination, since
 * that does not depend on their order. Run::Execute calls it again, so options filled in by code
 * meet the same rules.
 */
#include "app/runner/options.h"

#include <charconv>
#include <functional>
#include <map>

#include "app/runner/number_text.h"

namespace app {
namespace {

// The whole text has to be the number: from_chars skips no leading space and takes no plus sign,
// and the `ptr == end` test refuses "12x". In that last case `out` already holds 12, so a caller
// must not use it after false.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Larger than any screen; a frame of it still fits in memory.
constexpr int kLargestScreenSide = 16384;

// Splits at the first 'x', so "1x2x3" leaves "2x3" for the height and is refused. The outputs are
// written only once both sides pass, which keeps the default size after a bad value.
bool ParseScreen(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0;
  int h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w < 1 || h < 1 || w > kLargestScreenSide || h > kLargestScreenSide) return false;
  width = w;
  height = h;
  return true;
}

// Each reader of an option's value gives why the value is wrong, or "".
using ValueReader = std::function<std::string(const std::string&)>;

std::string Unless(bool good, const std::string& rule) { return good ? "" : rule; }

}  // namespace

// The limits here and in the readers' rules are written out by hand: 86400 is kLongestRunSeconds
// and 16384 is kLargestScreenSide. Change them together.
std::string UsageText() {
  return "usage: ricochet [options]\n"
         "  --headless          run without a window, renderer or sound device\n"
         "  --seconds S         stop after S seconds of frames (0 to 86400, a day)\n"
         "  --level N           start at level count N, 1 or more (saved, as a jump to N)\n"
         "  --content DIR       extra content folder; repeatable, earlier folders win\n"
         "  --prefs FILE        the preference file (default: in the user's data folder)\n"
         "  --script FILE       timed input: lines of '<seconds> <command> [arguments]'\n"
         "                      commands: press X Y, move X Y, release, key NAME, click PATH, quit\n"
         "  --autoplay          the bot plays: it aims, throws and moves on from level to level\n"
         "                      (not with --script)\n"
         "  --screenshot FILE   save the last frame as a PNG\n"
         "  --screen WxH        screen size in pixels, 1 to 16384 a side (default 540x960)\n"
         "  --seed N            seed of the random source (default 1)\n"
         "  --solve             search every level's inputs for the fewest throws that win it and\n"
         "                      print one 'solve:' line a level (levels 1-30 unless --level or\n"
         "                      --levels is given); each win is written as a script\n"
         "  --levels A-B        with --solve: levels A to B\n"
         "  --solve-out DIR     with --solve: where the scripts go (default: solutions)\n"
         "  --jobs N            with --solve: trials run at once (default: one a core)\n"
         "  --help              this text\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  // The readers capture the local result by reference, so the table must not outlive this call.
  const std::map<std::string, ValueReader> withValue = {
      {"--seconds", [&](const std::string& v) {
         double s = 0;
         // Zero is allowed: it gives a frame count of 0, so the run ends before its first frame. A
         // text that cannot be read fails before `s` is looked at.
         const bool good = ReadDecimal(v, s) && s >= 0 && s <= kLongestRunSeconds;
         if (good) o.seconds = s;
         return Unless(good, "seconds are a decimal number from 0 to 86400 (a day)");
       }},
      {"--level", [&](const std::string& v) {
         int n = 0;
         // A number too large for an int, such as 2147483648, makes from_chars report an error
         // rather than wrap round.
         const bool good = ParseNumber(v, n) && n >= 1;
         if (good) o.level = n;
         return Unless(good, "a level count is a whole number from 1 to 2147483647");
       }},
      {"--content", [&](const std::string& v) {
         // Folders add up in the order given, and the shipped folder is put after them when the
         // world is set up. An empty value is stored too, so the options count only while `error`
         // is empty.
         o.contentRoots.push_back(v);
         return Unless(!v.empty(), "a folder is needed");
       }},
      {"--prefs", [&](const std::string& v) {
         o.prefsPath = v;
         return Unless(!v.empty(), "a file is needed");
       }},
      {"--script", [&](const std::string& v) {
         o.scriptPath = v;
         return Unless(!v.empty(), "a file is needed");
       }},
      {"--screenshot", [&](const std::string& v) {
         o.screenshotPath = v;
         return Unless(!v.empty(), "a file is needed");
       }},
      {"--screen", [&](const std::string& v) {
         return Unless(ParseScreen(v, o.screenWidth, o.screenHeight), "WxH in pixels, 1 to 16384 a side");
       }},
      {"--seed", [&](const std::string& v) {
         // `seed` is unsigned, for which from_chars accepts no minus sign, so "-1" is refused.
         return Unless(ParseNumber(v, o.seed), "a whole number from 0 to 4294967295");
       }},
      {"--levels", [&](const std::string& v) {
         const std::size_t dash = v.find('-');
         int first = 0;
         int last = 0;
         // "3-7" gives 3 and 7, and "5-5" is a single level. "-3-7" fails on the empty text before
         // its first dash, and "3--7" reads the last level as -7, below the first.
         const bool good = dash != std::string::npos && ParseNumber(v.substr(0, dash), first) &&
                           ParseNumber(v.substr(dash + 1), last) && first >= 1 && last >= first;
         if (good) {
           // A goes into the field that --level sets too.
           o.level = first;
           o.lastLevel = last;
         }
         return Unless(good, "A-B, whole numbers with 1 <= A <= B");
       }},
      {"--solve-out", [&](const std::string& v) {
         o.solveOut = v;
         return Unless(!v.empty(), "a folder is needed");
       }},
      {"--jobs", [&](const std::string& v) {
         int n = 0;
         const bool good = ParseNumber(v, n) && n >= 1;
         if (good) o.jobs = n;
         return Unless(good, "a whole number from 1");
       }},
  };

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Help does not end the parsing: a bad argument after it still gives an error.
    if (argument == "--help" || argument == "-h") {
      o.help = true;
      continue;
    }
    if (argument == "--headless") {
      o.headless = true;
      continue;
    }
    if (argument == "--autoplay") {
      o.autoplay = true;
      continue;
    }
    if (argument == "--solve") {
      o.solve = true;
      continue;
    }
    auto handler = withValue.find(argument);
    if (handler == withValue.end()) {
      parsed.error = "unknown option '" + argument + "' (see --help)";
      return parsed;
    }
    if (i + 1 >= arguments.size()) {
      parsed.error = "option " + argument + " needs a value (see --help)";
      return parsed;
    }
    // Steps past the value, so the loop does not read it as an option.
    const std::string& value = arguments[++i];
    if (const std::string rule = handler->second(value); !rule.empty()) {
      parsed.error = "bad value '" + value + "' for " + argument + ": " + rule + " (see --help)";
      return parsed;
    }
  }
  parsed.error = OptionConflict(o);
  return parsed;
}

std::string OptionConflict(const Options& options) {
  if (options.autoplay && options.scriptPath) {
    return "--autoplay and --script both give the input; use one of them (see --help)";
  }
  if (options.solve && (options.autoplay || options.scriptPath || options.screenshotPath)) {
    return "--solve plays the levels itself; it takes no --autoplay, --script or --screenshot (see --help)";
  }
  // Both fields stay empty unless their option was given, which is how a stray one is noticed.
  if (!options.solve && (options.lastLevel || options.jobs)) {
    return "--levels and --jobs go with --solve (see --help)";
  }
  if (options.headless && options.screenshotPath) {
    return "--screenshot needs a window: a headless run draws nothing, so it has no frame to save";
  }
  return "";
}

}  // namespace app

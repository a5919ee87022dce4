#include "app/runner/options.h"

#include <charconv>
#include <functional>
#include <map>

namespace app {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseScreen(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width > 0 &&
         height > 0;
}

}  // namespace

std::string UsageText() {
  return "usage: ricochet [options]\n"
         "  --headless          run without a window, renderer or sound device\n"
         "  --seconds S         stop after S seconds of frames\n"
         "  --level N           start at level count N (saved, as a jump to N)\n"
         "  --content DIR       extra content folder; repeatable, earlier folders win\n"
         "  --prefs FILE        the preference file (default: in the user's data folder)\n"
         "  --script FILE       timed input: lines of '<seconds> <command> [arguments]'\n"
         "                      commands: press X Y, move X Y, release, key NAME, click PATH, quit\n"
         "  --autoplay          the bot plays: it aims, throws and moves on from level to level\n"
         "                      (not with --script)\n"
         "  --screenshot FILE   save the last frame as a PNG\n"
         "  --screen WxH        screen size in pixels (default 540x960)\n"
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
  using Handler = std::function<bool(const std::string&)>;
  const std::map<std::string, Handler> withValue = {
      {"--seconds", [&](const std::string& v) {
         double s = 0;
         if (!ParseNumber(v, s) || s < 0) return false;
         o.seconds = s;
         return true;
       }},
      {"--level", [&](const std::string& v) {
         int n = 0;
         if (!ParseNumber(v, n)) return false;
         o.level = n;
         return true;
       }},
      {"--content", [&](const std::string& v) {
         o.contentRoots.push_back(v);
         return !v.empty();
       }},
      {"--prefs", [&](const std::string& v) {
         o.prefsPath = v;
         return !v.empty();
       }},
      {"--script", [&](const std::string& v) {
         o.scriptPath = v;
         return !v.empty();
       }},
      {"--screenshot", [&](const std::string& v) {
         o.screenshotPath = v;
         return !v.empty();
       }},
      {"--screen", [&](const std::string& v) { return ParseScreen(v, o.screenWidth, o.screenHeight); }},
      {"--seed", [&](const std::string& v) { return ParseNumber(v, o.seed); }},
      {"--levels", [&](const std::string& v) {
         const std::size_t dash = v.find('-');
         int first = 0;
         int last = 0;
         if (dash == std::string::npos || !ParseNumber(v.substr(0, dash), first) ||
             !ParseNumber(v.substr(dash + 1), last) || first < 1 || last < first) {
           return false;
         }
         o.level = first;
         o.lastLevel = last;
         return true;
       }},
      {"--solve-out", [&](const std::string& v) {
         o.solveOut = v;
         return !v.empty();
       }},
      {"--jobs", [&](const std::string& v) {
         int n = 0;
         if (!ParseNumber(v, n) || n < 1) return false;
         o.jobs = n;
         return true;
       }},
  };

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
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
    const std::string& value = arguments[++i];
    if (!handler->second(value)) {
      parsed.error = "bad value '" + value + "' for " + argument + " (see --help)";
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
  if (!options.solve && (options.lastLevel || options.jobs)) {
    return "--levels and --jobs go with --solve (see --help)";
  }
  if (options.solve && options.level && *options.level < 1) return "--solve needs levels from 1 (see --help)";
  return "";
}

}  // namespace app

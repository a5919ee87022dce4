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
  return "";
}

}  // namespace app

#include "app/runner/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(Options, ReadsEveryOption) {
  const ParsedOptions parsed =
      ParseOptions({"--headless", "--seconds", "2.5", "--level", "31", "--content", "a", "--content", "b", "--prefs",
                    "p.json", "--script", "s.txt", "--screenshot", "shot.png", "--screen", "1080x1920", "--seed", "7"});
  ASSERT_EQ(parsed.error, "");
  const Options& o = parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_EQ(*o.level, 31);
  EXPECT_EQ(o.contentRoots, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(*o.prefsPath, "p.json");
  EXPECT_EQ(*o.scriptPath, "s.txt");
  EXPECT_EQ(*o.screenshotPath, "shot.png");
  EXPECT_EQ(o.screenWidth, 1080);
  EXPECT_EQ(o.screenHeight, 1920);
  EXPECT_EQ(o.seed, 7u);
}

TEST(Options, RefusesBadCommandLinesWithAClearMessage) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--fly"}, "unknown option '--fly'"},
      {{"--seconds"}, "option --seconds needs a value"},
      {{"--seconds", "soon"}, "bad value 'soon' for --seconds"},
      {{"--seconds", "-1"}, "bad value '-1' for --seconds"},
      {{"--level", "3.5"}, "bad value '3.5' for --level"},
      {{"--screen", "540"}, "bad value '540' for --screen"},
      {{"--screen", "0x960"}, "bad value '0x960' for --screen"},
      {{"--autoplay", "--script", "s.txt"}, "--autoplay and --script both give the input"},
      {{"--script", "s.txt", "--headless", "--autoplay"}, "--autoplay and --script both give the input"},
  };
  for (const auto& [arguments, message] : cases) {
    const ParsedOptions parsed = ParseOptions(arguments);
    EXPECT_NE(parsed.error.find(message), std::string::npos) << parsed.error;
  }
}

TEST(Options, HelpIsRecognised) { EXPECT_TRUE(ParseOptions({"--help"}).options.help); }

TEST(Options, AutoplayIsAFlagThatHelpNames) {
  const ParsedOptions parsed = ParseOptions({"--autoplay", "--seconds", "3"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.autoplay);
  EXPECT_FALSE(ParseOptions({"--headless"}).options.autoplay);
  EXPECT_NE(UsageText().find("--autoplay"), std::string::npos);
}

}  // namespace
}  // namespace app

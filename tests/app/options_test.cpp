/*
 * Hands argument lists straight to ParseOptions and compares the parsed fields, or the error text,
 * with what that command line must give. An accepted line leaves the error empty, and the longer
 * tests assert this before they read the optional fields. Refused lines share one table that pairs
 * the arguments with a piece of the expected message.
 */
#include "app/runner/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(Options, ReadsEveryOption) {
  const ParsedOptions parsed =
      ParseOptions({"--seconds", "2.5", "--level", "31", "--content", "a", "--content", "b", "--prefs",
                    "p.json", "--script", "s.txt", "--screenshot", "shot.png", "--screen", "1080x1920", "--seed", "7"});
  ASSERT_EQ(parsed.error, "");
  const Options& o = parsed.options;
  // The line above cannot carry --headless itself, because it also asks for a screenshot and the
  // two together are refused. The flag is therefore read from a second, smaller command line.
  EXPECT_FALSE(o.headless);
  EXPECT_TRUE(ParseOptions({"--headless", "--seconds", "1"}).options.headless);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_EQ(*o.level, 31);
  // A repeated --content adds a root instead of replacing the one before, and the roots keep the
  // order they were given in.
  EXPECT_EQ(o.contentRoots, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(*o.prefsPath, "p.json");
  EXPECT_EQ(*o.scriptPath, "s.txt");
  EXPECT_EQ(*o.screenshotPath, "shot.png");
  EXPECT_EQ(o.screenWidth, 1080);
  EXPECT_EQ(o.screenHeight, 1920);
  EXPECT_EQ(o.seed, 7u);
}

TEST(Options, ReadsTheSolversOptions) {
  const ParsedOptions parsed =
      ParseOptions({"--solve", "--levels", "3-7", "--solve-out", "out", "--jobs", "4", "--seed", "2"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.solve);
  // A range fills two fields: 3-7 puts 3 in level, the same field that --level sets, and 7 in
  // lastLevel.
  EXPECT_EQ(*parsed.options.level, 3);
  EXPECT_EQ(*parsed.options.lastLevel, 7);
  EXPECT_EQ(parsed.options.solveOut, "out");
  EXPECT_EQ(*parsed.options.jobs, 4);
  EXPECT_EQ(ParseOptions({"--solve"}).options.solveOut, "solutions");
}

TEST(Options, RefusesBadCommandLinesWithAClearMessage) {
  // Each message is a fragment, so most cases stop before the explanation of the range. Some
  // values are malformed for their option, such as 0x10 for seconds; others are well formed but
  // out of range, such as 2147483648, one more than a 32-bit int holds, or 5-2, which runs
  // backwards.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--fly"}, "unknown option '--fly'"},
      {{"--seconds"}, "option --seconds needs a value"},
      {{"--seconds", "soon"}, "bad value 'soon' for --seconds"},
      {{"--seconds", "-1"}, "bad value '-1' for --seconds: seconds are a decimal number from 0 to 86400"},
      {{"--seconds", "nan"}, "bad value 'nan' for --seconds"},
      {{"--seconds", "inf"}, "bad value 'inf' for --seconds"},
      {{"--seconds", "-inf"}, "bad value '-inf' for --seconds"},
      {{"--seconds", "0x10"}, "bad value '0x10' for --seconds"},
      {{"--seconds", "1e18"}, "bad value '1e18' for --seconds"},
      {{"--seconds", "86400.5"}, "bad value '86400.5' for --seconds"},
      {{"--seconds", "1e400"}, "bad value '1e400' for --seconds"},
      {{"--seconds", " 3"}, "bad value ' 3' for --seconds"},
      {{"--level", "3.5"}, "bad value '3.5' for --level"},
      {{"--level", "-5"}, "bad value '-5' for --level: a level count is a whole number from 1 to 2147483647"},
      {{"--level", "0"}, "bad value '0' for --level"},
      {{"--level", "2147483648"}, "bad value '2147483648' for --level"},
      {{"--screen", "540"}, "bad value '540' for --screen"},
      {{"--screen", "0x960"}, "bad value '0x960' for --screen"},
      {{"--screen", "540x100000"}, "bad value '540x100000' for --screen: WxH in pixels, 1 to 16384 a side"},
      {{"--seed", "-1"}, "bad value '-1' for --seed"},
      {{"--headless", "--seconds", "1", "--screenshot", "a.png"}, "a headless run draws nothing"},
      {{"--autoplay", "--script", "s.txt"}, "--autoplay and --script both give the input"},
      {{"--script", "s.txt", "--headless", "--autoplay"}, "--autoplay and --script both give the input"},
      {{"--solve", "--levels", "5-2"}, "bad value '5-2' for --levels"},
      {{"--solve", "--levels", "0-3"}, "bad value '0-3' for --levels"},
      {{"--solve", "--levels", "3"}, "bad value '3' for --levels"},
      {{"--solve", "--jobs", "0"}, "bad value '0' for --jobs"},
      {{"--levels", "1-3"}, "--levels and --jobs go with --solve"},
      {{"--solve", "--autoplay"}, "--solve plays the levels itself"},
  };
  for (const auto& [arguments, message] : cases) {
    const ParsedOptions parsed = ParseOptions(arguments);
    // A line that is wrongly accepted fails here too, since an empty error contains none of these
    // fragments.
    EXPECT_NE(parsed.error.find(message), std::string::npos) << parsed.error;
  }
}

TEST(Options, TakeTheEdgesOfEachRange) {
  // The limits themselves are allowed: 86400 seconds passes while 86400.5 is refused in the table
  // above, and 1x16384 takes the smallest and the largest side at once.
  const ParsedOptions parsed = ParseOptions({"--seconds", "86400", "--level", "2147483647", "--screen", "1x16384"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(*parsed.options.seconds, 86400.0);
  EXPECT_EQ(*parsed.options.level, 2147483647);
  EXPECT_EQ(parsed.options.screenHeight, 16384);
  EXPECT_EQ(*ParseOptions({"--seconds", "0"}).options.seconds, 0.0);
  // Exponents are accepted, so 1e18 is refused above for its size and not for how it is written.
  EXPECT_EQ(*ParseOptions({"--seconds", "1.5e1"}).options.seconds, 15.0);
  EXPECT_EQ(*ParseOptions({"--level", "1"}).options.level, 1);
}

TEST(Options, HelpIsRecognised) { EXPECT_TRUE(ParseOptions({"--help"}).options.help); }

TEST(Options, AutoplayIsAFlagThatHelpNames) {
  const ParsedOptions parsed = ParseOptions({"--autoplay", "--seconds", "3"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.autoplay);
  EXPECT_FALSE(ParseOptions({"--headless"}).options.autoplay);
  // The help text has to name the flag, so renaming it in one place alone fails here.
  EXPECT_NE(UsageText().find("--autoplay"), std::string::npos);
}

}  // namespace
}  // namespace app
